#include "host/web/play_page.h"

#include <memory>

#include "host/common/runs/run_program.h"
#include "host/web/page.h"
#include "host/web/page_files.h"
#include "host/web/page_host.h"

namespace host::web {

int run_play_page() {
  load_page_files();
  pc::Pc pc;
  pc.dos.set_directory(kDataDir);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  PageHost host(memory->ds);
  int status = run_program(pc, &host, *memory);
  host.finish_recording();
  return status;
}

}  // namespace host::web
