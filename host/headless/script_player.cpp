/*
 * Turns script actions into keyboard bytes and mouse states on the PC. At each poll point
 * begin_step must come before play_step, which plays the step that begin_step stored. StepsReached
 * unwinds out of run_program, and run_to_last_step turns it into status 0.
 */
#include "host/headless/script_player.h"

#include "host/common/run_program.h"

namespace host {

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

std::uint32_t ScriptPlayer::begin_step() {
  step_ = next_step_++;
  return step_;
}

void ScriptPlayer::play_step(pc::Pc& pc) const {
  // With a limit of 3, steps 0, 1 and 2 play and the fourth poll point throws.
  if (steps_ && step_ == *steps_) throw StepsReached{};
  for (const ScriptAction& action : script_.at(step_)) feed_action(pc, action);
  pc.feed_tick();
}

int run_to_last_step(pc::Pc& pc, pc::Host& host, zorban::ProgramMemory& memory) {
  try {
    return run_program(pc, &host, memory);
  } catch (const StepsReached&) {
    return 0;
  }
}

}  // namespace host
