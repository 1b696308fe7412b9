#pragma once
// The headless host's hook: at every poll point it takes one step. Step s first writes the
// numbered dump when one is due, then plays the script's step (the end of the run at the
// last step, or the step's input and one timer tick).

#include <cstdint>
#include <optional>
#include <string>

#include "host/headless/script_player.h"
#include "pc/pc.h"
#include "src/frame/instance.h"

namespace host {

class HeadlessHost : public pc::Host {
 public:
  struct Config {
    Script script{};
    std::optional<std::uint32_t> steps{};
    std::uint32_t dump_every_steps = 0;
    std::string dump_every_dir{};
  };

  explicit HeadlessHost(Config config)
      : player_(std::move(config.script), config.steps),
        dump_every_steps_(config.dump_every_steps),
        dump_every_dir_(std::move(config.dump_every_dir)) {}
  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override;
  // The last poll point the run has reached (0 before the first).
  std::uint32_t step() const { return player_.step(); }

 private:
  ScriptPlayer player_;
  std::uint32_t dump_every_steps_;
  std::string dump_every_dir_;
};

// Runs the program until its process ends or the host ends the run; the exit code.
int run_headless_program(pc::Pc& pc, HeadlessHost& host, zorban::ProgramMemory& memory);

}  // namespace host
