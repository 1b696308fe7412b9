#include "host/web/play_page.h"

#include <memory>

#include "host/common/run_program.h"
#include "host/web/page.h"
#include "host/web/page_files.h"

namespace host::web {

int run_play_page() {
  load_page_files();
  pc::Pc pc;
  pc.dos.set_directory(kDataDir);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  return run_program(pc, nullptr, *memory);
}

}  // namespace host::web
