/*
 * Finds which steps of a session make up its last stretch, and replays them on a worker thread
 * into a clip. RecentSteps gives the first step and past_stretch gathers the machines and input
 * from it on. PastClip's worker then runs the program with StretchReplay as its host, which
 * restores each machine, feeds the input and passes the shown steps to the recorder. The worker
 * has the recorder to itself until finish or the destructor joins it.
 */
#include "host/video/past_clip.h"

#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <system_error>

#include "host/common/input/input_action.h"
#include "host/common/runs/run_program.h"
#include "host/common/runs/session.h"
#include "host/common/snapshots/machine_image.h"

namespace host {

void RecentSteps::at_poll_point(std::uint32_t step, pc::PollPoint point) {
  // The clock starts over with the list, as the noted first_retrace values are counts of that
  // clock.
  if (!shown_.empty() && step <= shown_.back().step) {
    shown_.clear();
    retraces_ = RetraceClock();
  }
  Retraces shown = retraces_.at_poll_point(point);
  if (shown.count() == 0) return;
  shown_.push_back({step, shown.first});
  // The oldest step goes once those after it cover enough retraces. Were the limit 100, with steps
  // first shown at retraces 0, 40 and 90, the first would stay at a count of 139 and go at 140.
  // The size test keeps one entry and makes shown_[1] valid.
  while (shown_.size() > 1 && retraces_.retraces() - shown_[1].first_retrace >= kPastRetraces) {
    shown_.pop_front();
  }
}

std::optional<std::uint32_t> RecentSteps::first_step() const {
  if (shown_.empty()) return std::nullopt;
  return shown_.front().step;
}

PastStretch past_stretch(const History& history, std::optional<std::uint32_t> from,
                         std::uint32_t present) {
  PastStretch stretch;
  // No step counts as 0, and a step the history has dropped is raised to its first: 500 becomes
  // 800 if the history starts at 800.
  stretch.from = std::max(from.value_or(0), history.first_step());
  stretch.to = present;
  stretch.machines.push_back(history.recipe_at(stretch.from));
  for (const HistoryMark& mark : history.marks()) {
    // A press is not a travel. A mark not after the last machine taken is passed over too, as
    // go_to_next_machine only moves forward.
    if (mark.kind == HistoryMark::Kind::press || mark.step <= stretch.machines.back().step ||
        mark.step > present) {
      continue;
    }
    stretch.machines.push_back(history.recipe_at(mark.step));
  }
  stretch.input = history.input_between(stretch.from, present);
  return stretch;
}

namespace {

// Thrown from the replay's hook: the stretch is over, or the clip was abandoned.
struct StretchOver {};

// The replay's hook: each run resumes its machine as a session resumes a travel's, then
// renders every step of the stretch and gives it its input.
class StretchReplay : public pc::Host {
 public:
  StretchReplay(const PastStretch& stretch, zorban::ProgramMemory& memory, ClipRecorder& recorder,
                const std::atomic<bool>& abandoned, std::atomic<std::uint32_t>& steps_done)
      : stretch_(stretch),
        memory_(memory),
        recorder_(recorder),
        abandoned_(abandoned),
        steps_done_(steps_done) {}

  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override {
    // Looked at on every poll point, so an abandoned replay ends at the next one.
    if (abandoned_) throw StretchOver{};
    const Recipe& machine = stretch_.machines[machine_];
    // A machine is rebuilt from a base lying `length` steps before it. With step 1000 and length
    // 30 the base is step 970; steps 970 to 999 run unrecorded, and a lead action of step 4 is
    // given at 974.
    std::uint32_t base_step = machine.step - machine.length;
    // The first poll point of a run only marks where the machine can be replaced; it stands for
    // the base's step, and later ones count on from there.
    if (resuming_) {
      resuming_ = false;
      restore_machine(machine.base->unpack(), pc, memory_);
      step_ = base_step;
      next_lead_ = 0;
    } else {
      ++step_;
    }
    if (step_ < machine.step) {
      for (; next_lead_ < machine.lead.size() && base_step + machine.lead[next_lead_].step == step_;
           ++next_lead_) {
        feed_action(pc, machine.lead[next_lead_].action);
      }
      return;
    }
    // Tested before recording, so a travel's step is recorded once, from the machine travelled to.
    // resuming_ is set before the throw, and the next poll point restores that machine.
    if (next_machine_is_at(step_)) {
      go_to_next_machine();
      throw SessionJump{};
    }
    recorder_.at_poll_point(pc, point);
    steps_done_ = step_ - stretch_.from + 1;
    // The last step is recorded before the replay ends, and its input is not given.
    if (step_ == stretch_.to) throw StretchOver{};
    for (; next_input_ < stretch_.input.size() && stretch_.input[next_input_].step == step_;
         ++next_input_) {
      feed_action(pc, stretch_.input[next_input_].action);
    }
  }

  // After a program fault: the session went on only by a travel to a later machine.
  bool go_on_after_fault() {
    // With no later machine the replay is over, and what was recorded up to the fault is the clip.
    if (machine_ + 1 >= stretch_.machines.size()) return false;
    std::uint32_t at = stretch_.machines[machine_ + 1].step;
    // Input of the steps jumped over is dropped. at_poll_point feeds only an entry whose step
    // equals its own, so one left behind would hold up all input after it.
    while (next_input_ < stretch_.input.size() && stretch_.input[next_input_].step < at) {
      ++next_input_;
    }
    go_to_next_machine();
    return true;
  }

 private:
  bool next_machine_is_at(std::uint32_t step) const {
    return machine_ + 1 < stretch_.machines.size() && stretch_.machines[machine_ + 1].step == step;
  }
  void go_to_next_machine() {
    ++machine_;
    resuming_ = true;
  }

  const PastStretch& stretch_;
  zorban::ProgramMemory& memory_;
  ClipRecorder& recorder_;
  const std::atomic<bool>& abandoned_;
  std::atomic<std::uint32_t>& steps_done_;
  std::size_t machine_ = 0;
  bool resuming_ = true;
  std::uint32_t step_ = 0;
  std::size_t next_lead_ = 0;
  std::size_t next_input_ = 0;
};

// A private copy of the data folder's files, for a replay whose program may write there.
std::filesystem::path copy_of_folder(const std::string& directory) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path temp = fs::temp_directory_path(error);
  std::string pattern = (temp / "zorban-clip-XXXXXX").string();
  // mkdtemp creates the folder and writes its name into pattern.
  if (error || !mkdtemp(pattern.data())) {
    throw ClipError("no folder for the replay's files in " + temp.string());
  }
  fs::path copy = pattern;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
    // Only files directly in the folder are copied, not its subfolders.
    if (!entry.is_regular_file(error)) continue;
    // Stops at once, as the next call would overwrite the error tested below.
    if (!fs::copy_file(entry.path(), copy / entry.path().filename(), error)) break;
  }
  if (error) {
    fs::remove_all(copy, error);
    throw ClipError("cannot copy the data folder " + directory + " for the replay");
  }
  return copy;
}

}  // namespace

// worker_ is the last member declared, so the thread starts when all that work() uses is built. If
// the folder cannot be copied, recorder_ is destroyed again and its temporary file goes with it.
PastClip::PastClip(const ClipSettings& settings, PastStretch stretch, const std::string& directory)
    : recorder_(settings),
      stretch_(std::move(stretch)),
      directory_(copy_of_folder(directory)),
      worker_([this] { work(); }) {}

PastClip::~PastClip() {
  // Not joinable after finish(). Otherwise the thread must end before the folder and the members
  // it uses go.
  if (worker_.joinable()) {
    abandoned_ = true;
    worker_.join();
  }
  std::error_code error;
  std::filesystem::remove_all(directory_, error);
}

double PastClip::done() const {
  // Both ends count: for steps 100 to 199, step 100 gives 1 / 100 and step 199 gives 1.
  return double(steps_done_) / double(stretch_.to - stretch_.from + 1);
}

void PastClip::work() {
  auto memory = std::make_unique<zorban::ProgramMemory>();
  StretchReplay replay(stretch_, *memory, recorder_, abandoned_, steps_done_);
  try {
    for (bool going = true; going;) {
      // Each round gets a new PC, while replay keeps its place in the stretch, so after a fault it
      // goes on at the next machine.
      auto pc = std::make_unique<pc::Pc>();
      pc->dos.set_directory(directory_.string());
      try {
        run_program(*pc, &replay, *memory);
        going = false;
      } catch (const StretchOver&) {
        going = false;
      } catch (const pc::ProgramFault&) {
        going = replay.go_on_after_fault();
      }
    }
  } catch (const std::exception& e) {
    // An exception leaving the thread's function would end the whole process, so its text is kept
    // for finish() to throw.
    failure_ = e.what();
  }
  // Set after a failure as well, so it tells that the replay is over, not that it succeeded.
  replayed_ = true;
}

std::int64_t PastClip::finish() {
  // Joined first, as failure_ is a plain string that the worker may still write. A second call
  // would find no thread to join, and join would throw.
  worker_.join();
  std::error_code error;
  std::filesystem::remove_all(directory_, error);
  // Thrown before recorder_.finish(), so a failed clip is not renamed into place.
  if (!failure_.empty()) throw ClipError(failure_);
  recorder_.finish();
  return recorder_.frames();
}

}  // namespace host
