#pragma once
// A script's steps as the headless host plays them, and the page too: at step s the script's
// travels for s go (its undos, redos and steps back); the run then ends when s is the last
// step; otherwise the session passes its checkpoint, the script's input goes in, then one
// timer tick.

#include <cstdint>
#include <optional>

#include "host/common/runs/script.h"
#include "host/common/runs/session.h"
#include "pc/pc.h"
#include "src/frame/instance.h"

namespace host {

// Thrown from the hook when the run reaches its last step.
struct StepsReached {};

// A run ends at its last step, the script's end line or its Escape; one with none of them is
// refused with this message before anything runs. A run from a snapshot skips the script's
// lines before the snapshot's step (first_step), so only an Escape from there on counts.
bool run_can_end(std::optional<std::uint32_t> last_step, const Script& script,
                 std::uint32_t first_step = 0);
inline constexpr const char* kRunNeverEnds =
    "--headless runs until --steps N, the script's Escape or its '# end: step N' line: give "
    "--steps, or a script that presses Esc or has an end line";

// The session's current step of the script.
void play_script_step(pc::Pc& pc, Session& session, const Script& script,
                      std::optional<std::uint32_t> last_step);

// A host that only plays a script, from a fresh start.
class ScriptHost : public pc::Host {
 public:
  ScriptHost(Script script, std::optional<std::uint32_t> last_step)
      : script_(std::move(script)), last_step_(last_step) {}
  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override;
  std::uint32_t step() const { return session_.step(); }

 private:
  Script script_;
  std::optional<std::uint32_t> last_step_;
  Session session_{{}};
};

// Runs the program until its process ends or the run reaches its last step; the exit code
// (0 at the last step).
int run_to_last_step(pc::Pc& pc, pc::Host& host, zorban::ProgramMemory& memory);

}  // namespace host
