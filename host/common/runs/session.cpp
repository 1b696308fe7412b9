/*
 * Counts poll points as steps and brings a machine back to an earlier state by restoring a frame's
 * image and replaying the input given since. A snapshot to resume and a travel through the history
 * both become target_, which begin_step() restores at a run's first poll point and drops once its
 * step is reached. give() feeds the machine and keeps the logs that later snapshots and travels
 * are built from. A travel that moves needs a fresh run on the same session, since only
 * begin_step() carries out the pending jump.
 */
#include "host/common/runs/session.h"

#include <stdexcept>

#include "host/common/runs/checkpoints.h"
#include "host/common/snapshots/code_digest.h"
#include "host/common/snapshots/program_identity.h"
#include "pc/device_state.h"

namespace host {

namespace {

Recipe snapshot_recipe(const Snapshot& s) {
  Recipe recipe{s.step,
                std::make_shared<const PackedImage>(s.frame_machine, nullptr),
                {},
                s.step - s.frame_step};
  // Steps become relative to the frame so that the recipe can be replayed at another place in the
  // count: with frame step 100 and step 105, input of step 103 is kept as 3 and the length is 5.
  for (const TimedInput& t : s.input) recipe.lead.push_back({t.step - s.frame_step, t.action});
  return recipe;
}

// The recipe as a snapshot of the machine at step, to resume in a new run.
Snapshot travel_target(const Recipe& recipe, std::uint32_t step) {
  Snapshot target;
  target.step = step;
  // Counting back from the step of the travel makes the replay end exactly there: at step 250 a
  // length of 5 gives frame step 245, and a lead entry of 3 falls on step 248.
  target.frame_step = step - recipe.length;
  target.frame_machine = recipe.base->unpack();
  for (const TimedInput& t : recipe.lead)
    target.input.push_back({target.frame_step + t.step, t.action});
  return target;
}

}  // namespace

Session::Session(Config config) : config_(std::move(config)), target_(config_.resume) {
  if (!config_.keep_history) return;
  history_.emplace(config_.history_budget_bytes);
  if (config_.resume) history_->begin_at(config_.resume->step, snapshot_recipe(*config_.resume));
}

bool Session::begin_step(pc::Pc& pc, zorban::ProgramMemory* memory, pc::PollPoint point) {
  bool needs_memory = target_ || config_.keep_snapshots || history_ || config_.on_checkpoint ||
                      !config_.checked.empty();
  if (needs_memory && !memory) throw std::logic_error("a session without the program's memory");
  memory_ = memory;
  // A run's first poll point does not advance the count: a fresh start stays at 0, and resume()
  // sets the step itself. It must come before keep_frame(), which then copies the restored
  // machine.
  if (!started_ || jump_pending_) {
    started_ = true;
    jump_pending_ = false;
    if (target_) resume(pc, *memory, point);
  } else {
    ++step_;
  }
  if (config_.keep_snapshots && point == pc::PollPoint::frame_shown) keep_frame(pc, *memory);
  // A snapshot's frame step is the last frame poll point before its step: its input replays
  // one key wait, and a frame on the way refuses the file at once.
  if (target_ && check_target_ && point == pc::PollPoint::frame_shown &&
      step_ != target_->frame_step) {
    throw SnapshotError("its input leaves the key wait: step " + std::to_string(step_) +
                        " is a frame's, after its frame step " +
                        std::to_string(target_->frame_step));
  }
  if (replaying()) {
    // Entries must be in ascending step order, as only the next one is looked at. Input of the
    // target step itself is not replayed, because replaying() is already false there.
    while (next_replayed_ < target_->input.size() && target_->input[next_replayed_].step == step_) {
      give(pc, target_->input[next_replayed_++].action);
    }
    return false;
  }
  if (target_) {
    // Only a resumed snapshot has a CRC to compare; a travel's target is built without one and
    // turns the check off.
    if (check_target_ && machine_crc(capture_machine(pc, *memory)) != target_->machine_crc) {
      throw SnapshotError("resuming at step " + std::to_string(target_->step) +
                          " did not come back to the saved machine");
    }
    target_.reset();
  }
  if (history_ && point == pc::PollPoint::frame_shown && history_->keyframe_due(step_)) {
    history_->keep(step_, capture_machine(pc, *memory));
  }
  return true;
}

void Session::resume(pc::Pc& pc, zorban::ProgramMemory& memory, pc::PollPoint point) {
  // A fresh start's first poll point is the frame loop's, where every frame poll point lies.
  if (point != pc::PollPoint::frame_shown) {
    throw std::logic_error("the program's first poll point is not a frame's");
  }
  try {
    restore_machine(target_->frame_machine, pc, memory);
    check_takes_keys(pc, memory);
  } catch (const pc::DeviceStateError& e) {
    throw SnapshotError(e.what());
  }
  step_ = target_->frame_step;
  next_replayed_ = 0;
}

void Session::keep_frame(const pc::Pc& pc, const zorban::ProgramMemory& memory) {
  capture_machine(pc, memory, frame_machine_);
  frame_step_ = step_;
  input_since_frame_.clear();
}

void Session::give(pc::Pc& pc, const InputAction& action) {
  feed_action(pc, action);
  if (config_.keep_snapshots) input_since_frame_.push_back({step_, action});
  // Replayed input is logged for the next snapshot, but the history and the recording do not get
  // it a second time.
  if (replaying()) return;
  if (history_) history_->note(step_, action);
  if (config_.on_input) config_.on_input(step_, action);
}

void Session::pass_checkpoint(const pc::Pc& pc) {
  bool recorded = config_.on_checkpoint && step_ % kCheckpointSteps == 0;
  auto replayed = config_.checked.find(step_);
  if (!recorded && replayed == config_.checked.end()) return;
  std::uint32_t crc = machine_crc(pc, *memory_, checkpoint_sections_);
  if (recorded) config_.on_checkpoint(step_, crc);
  if (replayed != config_.checked.end() && replayed->second != crc) {
    // Copied out first, because clearing the map invalidates the iterator.
    std::uint32_t expected = replayed->second;
    config_.checked.clear();
    throw diverged_at(step_, expected, crc);
  }
}

std::optional<std::uint32_t> Session::travel(const InputAction& action) {
  if (!history_) throw std::logic_error("a travel in a session that keeps no history");
  if (travelled_this_step()) throw std::logic_error("a step's travels given again");
  // Reported before the history is asked, so a travel that moves nothing is reported too.
  if (config_.on_input) config_.on_input(step_, action);
  std::optional<Recipe> recipe = action.kind == InputAction::Kind::undo ? history_->undo(step_)
                                 : action.kind == InputAction::Kind::redo
                                     ? history_->redo(step_)
                                     : history_->back(step_, action.to);
  if (!recipe) return std::nullopt;
  // Several travels may act in one step; each that moves replaces the target, so the last one
  // decides where the next run resumes.
  target_ = travel_target(*recipe, step_);
  check_target_ = false;
  jump_pending_ = true;
  return recipe->step;
}

std::optional<std::uint32_t> Session::undo_after_end() {
  // If the program ended in step 40, the undo is taken at step 41. When it moves, the pending jump
  // waits for the next run, with no SessionJump to throw; otherwise the count returns to 40.
  ++step_;
  std::optional<std::uint32_t> to = travel({InputAction::Kind::undo});
  if (to) {
    travelled_at_ = step_;
  } else {
    --step_;
  }
  return to;
}

void Session::finish_travels() {
  if (jump_pending_) {
    // Set before the throw so that the new run, back at this step, does not give the same travels
    // again.
    travelled_at_ = step_;
    throw SessionJump{};
  }
}

std::pair<std::uint32_t, std::uint32_t> Session::frame_checkpoint() const {
  if (!config_.keep_snapshots || frame_machine_.empty()) {
    throw std::logic_error("a frame checkpoint from a session that keeps no frames");
  }
  return {frame_step_, machine_crc(frame_machine_)};
}

Snapshot Session::snapshot(const pc::Pc& pc, const zorban::ProgramMemory& memory) const {
  if (!config_.keep_snapshots || frame_machine_.empty()) {
    throw std::logic_error("a snapshot from a session that keeps none");
  }
  // Input already given at this step has changed the machine past its poll point, and a resume
  // would not replay it.
  if (!input_since_frame_.empty() && input_since_frame_.back().step == step_) {
    throw std::logic_error("a snapshot after the step's input");
  }
  return {.identity = program_identity(),
          .code = code_digest(),
          .step = step_,
          .frame_step = frame_step_,
          .frame_machine = frame_machine_,
          .input = input_since_frame_,
          .machine_crc = machine_crc(capture_machine(pc, memory))};
}

}  // namespace host
