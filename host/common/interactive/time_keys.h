#pragma once
// The session's time in the person's hands: its speed, a frame at a time while paused, hold to
// rewind, and the timeline's scrub. A speed changes when and how often the machine steps, never
// what a step computes. Going back is a travel (`back N` in the recording), given at the next
// poll point before its input, as an undo is; while rewinding or scrubbing the PC is held and
// the machine of each step shown is made again aside (step_view.h), the session's untouched.
//
// Speeds: 1/4x, 1/2x, 1x, 2x, 4x and as fast as it goes, one rung a press of `faster` or
// `slower`; while `forward` is held the session runs at 4x, or at the chosen speed if that is
// faster. While paused, `forward` runs to the next frame the program shows and `backward` goes
// back to the frame before the one on show; held, they repeat. While running, `backward` held
// rewinds the session frame by frame at 1x, or at the fast forward's speed with `forward` held
// too, the frames shown as it goes; letting go goes back to the frame reached.
//
// Going back follows what the machine lived through: the frames before a step are those of the
// step it came from, past each travel to the step travelled to. The timeline is the session's
// own steps, from the history's first to the present; a scrub shows the frame at or before the
// step under the pointer, whichever way the session went since, and letting go goes back there.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/common/input/input_action.h"
#include "host/common/interactive/front_end.h"
#include "host/common/interactive/host_keys.h"
#include "host/common/interactive/session_display.h"
#include "host/common/runs/history.h"
#include "host/common/runs/step_view.h"
#include "host/common/time/clock.h"
#include "pc/pc.h"

namespace host {

enum class Speed : std::uint8_t { quarter, half, normal, twice, four_times, flat_out };

// The speed as a factor of 1x; 0 as fast as it goes.
double speed_factor(Speed speed);
// As the strip says it: "1/4x", "2x", "as fast as it goes".
std::string speed_name(Speed speed);

class TimeKeys {
 public:
  TimeKeys(FrontEnd& front_end, SessionDisplay& display)
      : front_end_(front_end), display_(display) {}

  // A new session: nothing of the last one's frames, holds or travels is left; the speed
  // stays.
  void reset();

  // The host key of one of the time's actions went down (repeat: the keyboard's repeat of a
  // held one), or up. `usage` names the key, so its release ends its hold; letting go of Ctrl
  // or losing the focus ends every hold (let_go). In a replay nothing goes back: it would not
  // replay.
  void press(HostAction action, int usage, bool repeat, bool paused, bool replaying);
  void key_up(int usage);
  void let_go();

  // The timeline: dragged with the pointer at `fraction` of the bar (0 its start, 1 the
  // present), and let go.
  void drag_timeline(double fraction, bool replaying);
  void let_go_of_timeline();

  // At every poll point of the session, once the session's step is begun.
  void at_poll_point(std::uint32_t step, pc::PollPoint point);
  // A travel of the session at `step` went to `to`.
  void travelled(std::uint32_t step, const InputAction& travel, std::uint32_t to);

  // The speed the session runs at now.
  Speed speed() const;
  // While paused: a frame step is under way, so the PC runs.
  bool stepping() const { return stepping_from_.has_value(); }
  // A step back waits for the next poll point (taken there, with take_back).
  bool back_pending() const { return back_to_.has_value(); }
  std::optional<InputAction> take_back();
  // Rewinding or scrubbing: the PC is held while true, and show_next shows the frame due.
  bool holds_pc() const { return rewind_ || scrub_; }
  // Shows the frame the rewind or scrub has come to, if it moved; whether it did.
  bool show_next(const History& history, const std::string& dos_directory);

  // For the strip: a rewind or a scrub under way, or the speed while running at another than
  // 1x; empty where there is nothing to say.
  std::string line(bool paused) const;
  // The step of the frame on show: the rewind's or the scrub's, or the session's at `step`.
  std::uint32_t on_show(std::uint32_t step) const;
  // The frames the session has shown up to `step`.
  std::size_t frames_up_to(std::uint32_t step) const;

 private:
  struct Origin {
    std::uint32_t to;
    bool after_travels;  // the machine of `to` after its own travels, or before the last
  };
  struct Rewind {
    Clock::time_point since;
    std::uint32_t from;
    std::uint32_t at;
    std::size_t frames_back = 0;
    std::optional<std::uint32_t> shown{};
  };
  struct Scrub {
    double fraction;
    std::optional<std::uint32_t> shown{};
  };

  // The frame shown before the machine of `step`, following its travels; none before the
  // first.
  std::optional<std::uint32_t> frame_before(std::uint32_t step, bool after_travels = true) const;
  // The frame on show at `step`.
  std::optional<std::uint32_t> frame_at(std::uint32_t step) const;
  void go_back_to(std::optional<std::uint32_t> to);
  bool show(const History& history, const std::string& dos_directory, std::uint32_t step);

  FrontEnd& front_end_;
  SessionDisplay& display_;
  Speed chosen_ = Speed::normal;
  std::optional<int> forward_held_;
  std::optional<int> backward_held_;
  std::uint32_t step_ = 0;
  std::optional<std::uint32_t> stepping_from_;
  std::optional<std::uint32_t> back_to_;
  std::optional<Rewind> rewind_;
  std::optional<Scrub> scrub_;
  // The session's frame poll points, ascending, and where each travel came from.
  std::vector<std::uint32_t> frames_;
  std::map<std::uint32_t, Origin> origins_;
  std::optional<StepView> view_;
};

}  // namespace host
