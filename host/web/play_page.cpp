#include "host/web/play_page.h"

#include <memory>

#include "host/web/page.h"
#include "host/web/page_files.h"
#include "host/web/page_host.h"

namespace host::web {

int run_play_page() {
  load_page_files();
  auto memory = std::make_unique<zorban::ProgramMemory>();
  PageHost host(*memory);
  std::unique_ptr<pc::Pc> pc;
  int status = run_sessions(host.core(), pc, *memory, kDataDir, std::nullopt);
  host.finish_recording();
  return status;
}

}  // namespace host::web
