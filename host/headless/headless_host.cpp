#include "host/headless/headless_host.h"

#include <cstdio>

#include "host/common/run_program.h"
#include "host/headless/dumps.h"

namespace host {

namespace {
std::string numbered_png(const std::string& dir, std::uint32_t step) {
  char name[32];
  std::snprintf(name, sizeof name, "%06u.png", unsigned(step));
  return dir + "/" + name;
}
}  // namespace

void HeadlessHost::at_poll_point(pc::Pc& pc, pc::PollPoint point) {
  if (!session_.begin_step(pc, memory_, point)) return;
  std::uint32_t step = session_.step();
  if (config_.dump_every_steps && step % config_.dump_every_steps == 0) {
    write_file(numbered_png(config_.dump_every_dir, step), screen_png(pc));
  }
  if (config_.steps && step == *config_.steps) throw StepsReached{};
  for (const InputAction& action : config_.script.at(step)) session_.give(pc, action);
  session_.give(pc, {InputAction::Kind::tick});
}

int run_headless_program(pc::Pc& pc, HeadlessHost& host, zorban::ProgramMemory& memory) {
  host.attach(memory);
  try {
    return run_program(pc, &host, memory);
  } catch (const StepsReached&) {
    return 0;
  }
}

}  // namespace host
