/*
 * Plays a script against a session one poll point at a time and turns the last step's exception
 * into exit code 0. Travels come first and may leave by SessionJump, so a step left that way
 * passes no checkpoint and gets no input.
 */
#include "host/common/runs/script_steps.h"

#include "host/common/runs/run_program.h"
#include "pc/scan_codes.h"

namespace host {

bool run_can_end(std::optional<std::uint32_t> last_step, const Script& script,
                 std::uint32_t first_step) {
  return last_step || script.end_step() ||
         script.presses(KeyCode{false, pc::scan::kEscape}, first_step);
}

void play_script_step(pc::Pc& pc, Session& session, const Script& script,
                      std::optional<std::uint32_t> last_step) {
  std::uint32_t step = session.step();
  std::span<const InputAction> actions = script.at(step);
  if (!session.travelled_this_step()) {
    for (const InputAction& action : actions) {
      if (is_travel(action)) session.travel(action);
    }
    session.finish_travels();
  }
  // The last step ends after its travels, as its checkpoint is taken.
  if (last_step && step == *last_step) throw StepsReached{};
  // The checkpoint's CRC must be taken before the step's input changes the machine; the tick comes
  // after all of that input.
  session.pass_checkpoint(pc);
  for (const InputAction& action : actions) {
    if (!is_travel(action)) session.give(pc, action);
  }
  session.give(pc, {InputAction::Kind::tick});
}

void ScriptHost::at_poll_point(pc::Pc& pc, pc::PollPoint point) {
  // Null memory is accepted here because this host's session has a default Config, which asks for
  // nothing that needs it.
  if (!session_.begin_step(pc, nullptr, point)) return;
  play_script_step(pc, session_, script_, last_step_);
}

int run_to_last_step(pc::Pc& pc, pc::Host& host, zorban::ProgramMemory& memory) {
  try {
    return run_program(pc, &host, memory);
  } catch (const StepsReached&) {
    return 0;
  }
}

}  // namespace host
