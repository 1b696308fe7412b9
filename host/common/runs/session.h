#pragma once
// A run's steps as every host counts them: poll point s is step s, from 0 at a fresh start.
// A run resumed from a snapshot starts at its first poll point, a frame poll point like the
// snapshot's machine: the session puts that machine in place, counts the step as the
// snapshot's frame step and gives the snapshot's own input up to the snapshot's step, at
// which it checks that the machine is the one saved; the host takes the steps from there.
// When asked to keep snapshots it copies the machine at every frame poll point and logs the
// input given since, which is what a snapshot of the current poll point holds.
// When asked to keep its history (history.h) it takes undo and redo: a travel that moves the
// machine ends the run (SessionJump), and the same session, given a fresh run, resumes the
// machine travelled to as it resumes a snapshot, and comes back to the step of the travel.
// At each checkpoint (checkpoints.h) the host passes it gives the machine's CRC to its
// recording and compares a replayed recording's checkpoint there.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "host/common/runs/history.h"
#include "host/common/snapshots/snapshot.h"

namespace host {

// Thrown from a host's hook after a travel: the run ends and the session resumes in a new one.
struct SessionJump {};

class Session {
 public:
  struct Config {
    std::optional<Snapshot> resume{};  // load_snapshot() has checked it
    bool keep_snapshots = false;
    bool keep_history = false;
    std::size_t history_budget_bytes = History::kDefaultBudgetBytes;
    // Called with every action the host gives, in order, from the host's first step on,
    // undos and redos included.
    std::function<void(std::uint32_t step, const InputAction&)> on_input{};
    // Called at every kCheckpointSteps-th step the host takes, with the machine's CRC-32.
    std::function<void(std::uint32_t step, std::uint32_t machine_crc)> on_checkpoint{};
    // A replayed recording's checkpoints (Script::checkpoints), compared as the run passes them.
    std::map<std::uint32_t, std::uint32_t> checked{};
  };

  explicit Session(Config config);

  // At every poll point, before the host's own work. False while the session replays a
  // snapshot's input: the step is not the host's. Throws SnapshotError when a resumed run
  // does not come back to the saved machine. memory may be null when the session neither
  // resumes, keeps snapshots or its history, nor takes checkpoints.
  bool begin_step(pc::Pc& pc, zorban::ProgramMemory* memory, pc::PollPoint point);

  // The last poll point reached (0 before the first), and the first the host takes.
  std::uint32_t step() const { return step_; }
  std::uint32_t first_step() const { return config_.resume ? config_.resume->step : 0; }

  void give(pc::Pc& pc, const InputAction& action);
  // After the step's travels, before its input: at a checkpoint, the machine's CRC goes to
  // on_checkpoint and is compared with the replayed one. At the first that differs the session
  // checks no more and throws ReplayDiverged.
  void pass_checkpoint(const pc::Pc& pc);
  // The replay is over (played or left): its checkpoints are compared no more.
  void stop_checking() { config_.checked.clear(); }

  // A travel (an undo, a redo, a step back: the action's kind) at the current step, before any
  // of its input: the step travelled to, or none when there was nothing to undo (redo). A step
  // back to a step outside the history throws std::out_of_range. After the step's
  // travels finish_travels() throws SessionJump when they moved the machine. Once the new
  // run is back at this step, travelled_this_step() is true and the host gives its travels
  // no more.
  std::optional<std::uint32_t> travel(const InputAction& action);
  void finish_travels();
  // After the program has ended (inside the last step): an undo at the step after it. When it
  // moves, the session resumes the machine travelled to in the next run it is given.
  std::optional<std::uint32_t> undo_after_end();
  bool travelled_this_step() const { return travelled_at_ == step_; }
  const History* history() const { return history_ ? &*history_ : nullptr; }

  // The last frame poll point a session that keeps snapshots has kept, and its machine's CRC:
  // where a recording of the session so far can end, checked.
  std::pair<std::uint32_t, std::uint32_t> frame_checkpoint() const;

  // The snapshot of the current poll point, as it stood before the host's input for it.
  Snapshot snapshot(const pc::Pc& pc, const zorban::ProgramMemory& memory) const;

 private:
  bool replaying() const { return target_ && step_ < target_->step; }
  void resume(pc::Pc& pc, zorban::ProgramMemory& memory, pc::PollPoint point);
  void keep_frame(const pc::Pc& pc, const zorban::ProgramMemory& memory);

  Config config_;
  const zorban::ProgramMemory* memory_ = nullptr;
  std::optional<History> history_;
  bool started_ = false;
  std::uint32_t step_ = 0;
  // The machine to come back to at the run's first poll point, and whether to check it.
  std::optional<Snapshot> target_;
  bool check_target_ = true;
  std::size_t next_replayed_ = 0;
  bool jump_pending_ = false;
  std::optional<std::uint32_t> travelled_at_;
  std::uint32_t frame_step_ = 0;
  MachineImage frame_machine_;
  std::vector<TimedInput> input_since_frame_;
  MachineImage checkpoint_sections_;  // kept for the buffers each checkpoint reuses
};

}  // namespace host
