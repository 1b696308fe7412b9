#include "host/web/play_page.h"

#include <cstdio>
#include <memory>

#include "host/common/interactive/run_loop.h"
#include "host/common/runs/checkpoints.h"
#include "host/web/page.h"
#include "host/web/page_files.h"
#include "host/web/page_host.h"

namespace host::web {

void run_play_page(std::optional<Snapshot> resume, std::optional<Script> replay,
                   std::optional<std::string> warning) {
  auto memory = std::make_unique<zorban::ProgramMemory>();
  PageHost host(*memory, std::move(replay));
  if (warning) host.core().warn(std::move(*warning));
  std::unique_ptr<pc::Pc> pc;
  int status = run_sessions(host.core(), pc, *memory, kDataDir, std::move(resume));
  for (;;) {
    host.program_ended(*pc, *memory);
    show_ended(host.core().replay_diverged() ? kReplayDivergedStatus : status);
    wait_for_going_back();
    if (!host.core().undo_after_end()) {
      std::printf("zorban: nothing to undo\n");
      continue;
    }
    status = go_on_after_end(host.core(), pc, *memory, kDataDir);
  }
}

}  // namespace host::web
