#pragma once
// A run's steps as every host counts them: poll point s is step s, from 0 at a fresh start.
// A run resumed from a snapshot starts at its first poll point, a frame poll point like the
// snapshot's machine: the session puts that machine in place, counts the step as the
// snapshot's frame step and gives the snapshot's own input up to the snapshot's step, at
// which it checks that the machine is the one saved; the host takes the steps from there.
// When asked to keep snapshots it copies the machine at every frame poll point and logs the
// input given since, which is what a snapshot of the current poll point holds.

#include <cstdint>
#include <functional>
#include <optional>

#include "host/common/snapshots/snapshot.h"

namespace host {

class Session {
 public:
  struct Config {
    std::optional<Snapshot> resume{};  // read_snapshot() has checked it
    bool keep_snapshots = false;
    // Called with every action the host gives, in order, from the host's first step on.
    std::function<void(std::uint32_t step, const InputAction&)> on_input{};
  };

  explicit Session(Config config) : config_(std::move(config)) {}

  // At every poll point, before the host's own work. False while the session replays a
  // snapshot's input: the step is not the host's. Throws SnapshotError when a resumed run
  // does not come back to the saved machine. memory may be null when the session neither
  // resumes nor keeps snapshots.
  bool begin_step(pc::Pc& pc, zorban::ProgramMemory* memory, pc::PollPoint point);

  // The last poll point reached (0 before the first), and the first the host takes.
  std::uint32_t step() const { return step_; }
  std::uint32_t first_step() const { return config_.resume ? config_.resume->step : 0; }

  void give(pc::Pc& pc, const InputAction& action);

  // The snapshot of the current poll point, as it stood before the host's input for it.
  Snapshot snapshot(const pc::Pc& pc, const zorban::ProgramMemory& memory) const;

 private:
  void resume(pc::Pc& pc, zorban::ProgramMemory& memory, pc::PollPoint point);
  void keep_frame(const pc::Pc& pc, const zorban::ProgramMemory& memory);

  Config config_;
  bool started_ = false;
  std::uint32_t step_ = 0;
  std::size_t next_replayed_ = 0;
  std::uint32_t frame_step_ = 0;
  MachineImage frame_machine_;
  std::vector<TimedInput> input_since_frame_;
};

}  // namespace host
