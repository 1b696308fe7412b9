/*
 * Turns held keys and the dragged timeline into a speed, frame steps and travels back.
 * at_poll_point and travelled keep the record the rest searches: the steps at which a frame was
 * shown, and where each travel led. A step back, or letting go of a rewind or scrub, only stores a
 * target in back_to_, which take_back hands over once. While a rewind or scrub lasts, show_next
 * paints frames made from the history and leaves the session's own step as it is.
 */
#include "host/common/interactive/time_keys.h"

#include <algorithm>
#include <cmath>

#include "host/common/time/pacer.h"

namespace host {

namespace {

// With fast forward held, a rewind goes at this speed.
constexpr double kFastRewind = 4;

}  // namespace

double speed_factor(Speed speed) {
  switch (speed) {
    case Speed::quarter:
      return 0.25;
    case Speed::half:
      return 0.5;
    case Speed::normal:
      return 1;
    case Speed::twice:
      return 2;
    case Speed::four_times:
      return 4;
    case Speed::flat_out:
      break;
  }
  return 0;
}

std::string speed_name(Speed speed) {
  switch (speed) {
    case Speed::quarter:
      return "1/4x";
    case Speed::half:
      return "1/2x";
    case Speed::normal:
      return "1x";
    case Speed::twice:
      return "2x";
    case Speed::four_times:
      return "4x";
    case Speed::flat_out:
      break;
  }
  return "as fast as it goes";
}

void TimeKeys::reset() {
  forward_held_.reset();
  backward_held_.reset();
  stepping_from_.reset();
  back_to_.reset();
  rewind_.reset();
  scrub_.reset();
  frames_.clear();
  origins_.clear();
}

void TimeKeys::press(HostAction action, int usage, bool repeat, bool paused, bool replaying) {
  switch (action) {
    case HostAction::faster:
    case HostAction::slower:
      if (repeat) return;
      if (action == HostAction::faster && chosen_ != Speed::flat_out) {
        // Counts on the enumerators of Speed standing in order from slowest to fastest; the tests
        // keep the value inside them. At either end the speed stays, but is still told.
        chosen_ = Speed(int(chosen_) + 1);
      } else if (action == HostAction::slower && chosen_ != Speed::quarter) {
        chosen_ = Speed(int(chosen_) - 1);
      }
      return display_.tell("speed " + speed_name(chosen_));
    case HostAction::forward:
      forward_held_ = usage;
      // The step ends in at_poll_point, at the first frame shown at another step. A key repeat
      // during it must not move the starting point.
      if (paused && !stepping()) stepping_from_ = step_;
      return;
    case HostAction::backward:
      if (replaying) return display_.tell("no going back in a replay (it would not replay)");
      backward_held_ = usage;
      if (paused) {
        // While a target waits to be taken, repeats of the held key are dropped, so each travel
        // starts from the frame really on show.
        if (std::optional<std::uint32_t> on_show = frame_at(step_); on_show && !back_pending()) {
          go_back_to(frame_before(*on_show));
        }
      } else if (!rewind_) {
        // Before any frame was shown the rewind starts from the step itself. Key repeats find
        // rewind_ set and leave its clock running.
        std::uint32_t on_show = frame_at(step_).value_or(step_);
        rewind_ = Rewind{.since = Clock::now(), .from = on_show, .at = on_show};
      }
      return;
    default:
      return;
  }
}

void TimeKeys::key_up(int usage) {
  if (forward_held_ == usage) forward_held_.reset();
  if (backward_held_ != usage) return;
  backward_held_.reset();
  // A rewind that reached no earlier frame asks for no travel.
  if (rewind_ && rewind_->at != rewind_->from) back_to_ = rewind_->at;
  rewind_.reset();
}

void TimeKeys::let_go() {
  if (forward_held_) key_up(*forward_held_);
  if (backward_held_) key_up(*backward_held_);
}

void TimeKeys::drag_timeline(double fraction, bool replaying) {
  if (replaying) return display_.tell("no going back in a replay (it would not replay)");
  if (!scrub_) scrub_ = Scrub{.fraction = 0};
  scrub_->fraction = std::clamp(fraction, 0.0, 1.0);
}

void TimeKeys::let_go_of_timeline() {
  if (!scrub_) return;
  // Nothing is shown until show_next runs, and the frame already on show needs no travel; in both
  // cases the session simply goes on.
  if (scrub_->shown && scrub_->shown != frame_at(step_)) back_to_ = scrub_->shown;
  scrub_.reset();
}

void TimeKeys::at_poll_point(std::uint32_t step, pc::PollPoint point) {
  step_ = step;
  if (point != pc::PollPoint::frame_shown) return;
  // The binary searches below need frames_ strictly ascending, so a second poll point at the same
  // step adds nothing.
  if (frames_.empty() || step > frames_.back()) frames_.push_back(step);
  if (stepping_from_ && step != *stepping_from_) stepping_from_.reset();
}

void TimeKeys::travelled(std::uint32_t step, const InputAction& travel, std::uint32_t to) {
  // A redo leads to the machine of `to` as it was before the last travel there, other travels to
  // the one after it; frame_before needs the difference to choose which travels to follow.
  origins_[step] = {to, travel.kind != InputAction::Kind::redo};
  if (travel.kind == InputAction::Kind::back) display_.tell("back to step " + std::to_string(to));
}

Speed TimeKeys::speed() const {
  if (forward_held_ && chosen_ < Speed::four_times) return Speed::four_times;
  return chosen_;
}

std::optional<InputAction> TimeKeys::take_back() {
  if (!back_to_) return std::nullopt;
  InputAction back{.kind = InputAction::Kind::back, .to = *back_to_};
  back_to_.reset();
  return back;
}

bool TimeKeys::show_next(const History& history, const std::string& dos_directory) {
  if (rewind_) {
    double rate = kVgaFramesPerSecond * (forward_held_ ? kFastRewind : 1);
    std::chrono::duration<double> rewound = Clock::now() - rewind_->since;
    // The 1 added makes the first frame due at once: at 70 frames a second, half a second gives 35
    // + 1 = 36. A late call catches up in the loop and paints only the last frame reached.
    auto due = std::size_t(std::floor(rewound.count() * rate)) + 1;
    while (rewind_->frames_back < due) {
      std::optional<std::uint32_t> before = frame_before(rewind_->at);
      if (!before || *before < history.first_step()) break;
      rewind_->at = *before;
      ++rewind_->frames_back;
    }
    if (rewind_->shown == rewind_->at) return false;
    rewind_->shown = rewind_->at;
    return show(history, dos_directory, rewind_->at);
  }
  if (!scrub_) return false;
  std::uint32_t first = history.first_step();
  // With first 100, step_ 300 and fraction 0.25 this is step 150; with frames at 140 and 160 the
  // one shown is 140. The max below keeps the frame from falling before the history's first step.
  auto under = std::uint32_t(first + std::llround(scrub_->fraction * double(step_ - first)));
  auto after = std::upper_bound(frames_.begin(), frames_.end(), under);
  std::uint32_t frame = after == frames_.begin() ? first : std::max(first, *std::prev(after));
  if (scrub_->shown == frame) return false;
  scrub_->shown = frame;
  return show(history, dos_directory, frame);
}

bool TimeKeys::show(const History& history, const std::string& dos_directory, std::uint32_t step) {
  if (!view_) view_.emplace(dos_directory);
  front_end_.repaint(view_->make(history.recipe_at(step)));
  return true;
}

// Takes the last frame before the step, unless a travel lies between them: then that frame belongs
// to a way since left, and the search starts again from where the travel led. With frames 10, 20,
// 30 and 35 and a travel at 35 to 20, the frame before 35 is 10, not 30.
std::optional<std::uint32_t> TimeKeys::frame_before(std::uint32_t step, bool after_travels) const {
  for (;;) {
    auto at_or_after = std::lower_bound(frames_.begin(), frames_.end(), step);
    std::optional<std::uint32_t> frame;
    if (at_or_after != frames_.begin()) frame = *std::prev(at_or_after);
    auto travel = after_travels ? origins_.upper_bound(step) : origins_.lower_bound(step);
    if (travel == origins_.begin()) return frame;
    --travel;
    if (frame && *frame >= travel->first) return frame;
    step = travel->second.to;
    after_travels = travel->second.after_travels;
  }
}

std::optional<std::uint32_t> TimeKeys::frame_at(std::uint32_t step) const {
  if (std::binary_search(frames_.begin(), frames_.end(), step)) return step;
  return frame_before(step);
}

void TimeKeys::go_back_to(std::optional<std::uint32_t> to) {
  if (!to) return display_.tell("no frame before this one");
  back_to_ = to;
}

std::uint32_t TimeKeys::on_show(std::uint32_t step) const {
  if (rewind_) return rewind_->at;
  if (scrub_ && scrub_->shown) return *scrub_->shown;
  return frame_at(step).value_or(step);
}

std::size_t TimeKeys::frames_up_to(std::uint32_t step) const {
  // A frame at the step itself counts: with frames 10, 20 and 30, step 20 gives 2.
  return std::size_t(std::upper_bound(frames_.begin(), frames_.end(), step) - frames_.begin());
}

std::string TimeKeys::line(bool paused) const {
  if (rewind_) return "rewinding: let go to go on from the frame on show";
  if (scrub_) return "timeline: let go to go on from the frame on show";
  if (paused || speed() == Speed::normal) return "";
  return "speed " + speed_name(speed());
}

}  // namespace host
