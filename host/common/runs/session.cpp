#include "host/common/runs/session.h"

#include <stdexcept>

#include "host/common/snapshots/program_identity.h"
#include "pc/device_state.h"

namespace host {

bool Session::begin_step(pc::Pc& pc, zorban::ProgramMemory* memory, pc::PollPoint point) {
  bool needs_memory = config_.resume || config_.keep_snapshots;
  if (needs_memory && !memory) throw std::logic_error("a session without the program's memory");
  if (!started_) {
    started_ = true;
    if (config_.resume) resume(pc, *memory, point);
  } else {
    ++step_;
  }
  if (config_.keep_snapshots && point == pc::PollPoint::frame_shown) keep_frame(pc, *memory);
  if (!config_.resume) return true;

  const Snapshot& s = *config_.resume;
  if (step_ < s.step) {
    while (next_replayed_ < s.input.size() && s.input[next_replayed_].step == step_) {
      give(pc, s.input[next_replayed_++].action);
    }
    return false;
  }
  if (step_ == s.step && machine_crc(capture_machine(pc, *memory)) != s.machine_crc) {
    throw SnapshotError("resuming at step " + std::to_string(s.step) +
                        " did not come back to the saved machine");
  }
  return true;
}

void Session::resume(pc::Pc& pc, zorban::ProgramMemory& memory, pc::PollPoint point) {
  // A fresh start's first poll point is the frame loop's, where every frame poll point lies.
  if (point != pc::PollPoint::frame_shown) {
    throw std::logic_error("the program's first poll point is not a frame's");
  }
  try {
    restore_machine(config_.resume->frame_machine, pc, memory);
  } catch (const pc::DeviceStateError& e) {
    throw SnapshotError(e.what());
  }
  step_ = config_.resume->frame_step;
}

void Session::keep_frame(const pc::Pc& pc, const zorban::ProgramMemory& memory) {
  frame_machine_ = capture_machine(pc, memory);
  frame_step_ = step_;
  input_since_frame_.clear();
}

void Session::give(pc::Pc& pc, const InputAction& action) {
  feed_action(pc, action);
  if (config_.keep_snapshots) input_since_frame_.push_back({step_, action});
  if (config_.on_input && step_ >= first_step()) config_.on_input(step_, action);
}

Snapshot Session::snapshot(const pc::Pc& pc, const zorban::ProgramMemory& memory) const {
  if (!config_.keep_snapshots || frame_machine_.empty()) {
    throw std::logic_error("a snapshot from a session that keeps none");
  }
  if (!input_since_frame_.empty() && input_since_frame_.back().step == step_) {
    throw std::logic_error("a snapshot after the step's input");
  }
  return {.identity = program_identity(),
          .step = step_,
          .frame_step = frame_step_,
          .frame_machine = frame_machine_,
          .input = input_since_frame_,
          .machine_crc = machine_crc(capture_machine(pc, memory))};
}

}  // namespace host
