#pragma once
// The headless host's hook: at every poll point it takes one step. Step s first writes the
// numbered dump when one is due (a new file, never one the run did not write), runs the
// configured step hook, ends the run when s is the last step, then feeds the script's input for s
// and one timer tick. A run resumed from a snapshot takes its first step at the snapshot's; the
// script's lines for earlier steps are never given.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "host/common/runs/script.h"
#include "host/common/runs/script_steps.h"
#include "host/common/runs/session.h"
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
    Session::Config session{};
    // Called at every step, before the step's input or the run's end.
    std::function<void(const pc::Pc&, pc::PollPoint, std::uint32_t step)> each_step{};
  };

  explicit HeadlessHost(Config config)
      : config_(std::move(config)), session_(std::move(config_.session)) {}
  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override;
  // The last poll point the run has reached (0 before the first).
  std::uint32_t step() const { return session_.step(); }
  const Session& session() const { return session_; }
  // The program memory the session resumes into and takes snapshots of.
  void attach(zorban::ProgramMemory& memory) { memory_ = &memory; }

 private:
  Config config_;
  Session session_;
  zorban::ProgramMemory* memory_ = nullptr;
  std::set<std::uint32_t> dumped_steps_;
};

// Runs the program until its process ends or the host ends the run; the exit code.
int run_headless_program(pc::Pc& pc, HeadlessHost& host, zorban::ProgramMemory& memory);

}  // namespace host
