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

void HeadlessHost::at_poll_point(pc::Pc& pc, pc::PollPoint) {
  step_ = next_step_++;
  if (config_.dump_every_steps && step_ % config_.dump_every_steps == 0) {
    write_file(numbered_png(config_.dump_every_dir, step_), screen_png(pc));
  }
  if (config_.steps && step_ == *config_.steps) throw StepsReached{};
  for (const ScriptAction& action : config_.script.at(step_)) feed_action(pc, action);
  pc.feed_tick();
}

void feed_action(pc::Pc& pc, const ScriptAction& action) {
  switch (action.kind) {
    case ScriptAction::Kind::press:
    case ScriptAction::Kind::release:
      for (std::uint8_t b : key_bytes(action.key, action.kind == ScriptAction::Kind::release)) {
        pc.feed_scan_code(b);
      }
      break;
    case ScriptAction::Kind::mouse:
      pc.feed_mouse(action.x, action.y, action.buttons);
      break;
  }
}

int run_headless_program(pc::Pc& pc, HeadlessHost& host, zorban::ProgramMemory& memory) {
  try {
    return run_program(pc, &host, memory);
  } catch (const StepsReached&) {
    return 0;
  }
}

}  // namespace host
