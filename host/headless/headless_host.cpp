#include "host/headless/headless_host.h"

#include <cstdio>

#include "host/headless/dumps.h"

namespace host {

namespace {
std::string numbered_png(const std::string& dir, std::uint32_t step) {
  char name[32];
  std::snprintf(name, sizeof name, "%06u.png", unsigned(step));
  return dir + "/" + name;
}
}  // namespace

void HeadlessHost::at_poll_point(pc::Pc& pc, pc::PollPoint) {
  std::uint32_t step = player_.begin_step();
  if (dump_every_steps_ && step % dump_every_steps_ == 0) {
    write_file(numbered_png(dump_every_dir_, step), screen_png(pc));
  }
  player_.play_step(pc);
}

int run_headless_program(pc::Pc& pc, HeadlessHost& host, zorban::ProgramMemory& memory) {
  return run_to_last_step(pc, host, memory);
}

}  // namespace host
