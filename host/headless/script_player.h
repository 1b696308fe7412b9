#pragma once
// A script played to the PC one poll point at a time, as the headless host counts steps:
// poll point s is step s. At the last step the run ends before that step's input; at every
// other step the step's input goes in, then one timer tick.

#include <cstdint>
#include <optional>

#include "host/headless/script.h"
#include "pc/pc.h"
#include "src/frame/instance.h"

namespace host {

// Thrown from a poll point when the run reaches its last step.
struct StepsReached {};

// Feeds one script action to the PC, as the keyboard and the mouse would send it.
void feed_action(pc::Pc& pc, const ScriptAction& action);

class ScriptPlayer {
 public:
  ScriptPlayer(Script script, std::optional<std::uint32_t> steps)
      : script_(std::move(script)), steps_(steps) {}
  // Counts a new poll point; the step it is.
  std::uint32_t begin_step();
  // Throws StepsReached at the last step; otherwise feeds the step's input and one tick.
  void play_step(pc::Pc& pc) const;
  // The last step reached (0 before the first).
  std::uint32_t step() const { return step_; }

 private:
  Script script_;
  std::optional<std::uint32_t> steps_;
  std::uint32_t step_ = 0;
  std::uint32_t next_step_ = 0;
};

// A host that only plays a script.
class ScriptHost : public pc::Host {
 public:
  ScriptHost(Script script, std::optional<std::uint32_t> steps)
      : player_(std::move(script), steps) {}
  void at_poll_point(pc::Pc& pc, pc::PollPoint) override {
    player_.begin_step();
    player_.play_step(pc);
  }
  std::uint32_t step() const { return player_.step(); }

 private:
  ScriptPlayer player_;
};

// Runs the program until its process ends or the run reaches its last step; the exit code
// (0 for a run ended at its last step).
int run_to_last_step(pc::Pc& pc, pc::Host& host, zorban::ProgramMemory& memory);

}  // namespace host
