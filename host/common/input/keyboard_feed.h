#pragma once
// A host's key events, by USB HID usage, as the presses and releases the PC is given, each
// event translated once through the key table (key_table.h). It remembers which keys are
// down, so a lost focus can release all of them and a release is given only for a key whose
// press was. A key pressed and released between the same two poll points stays down until the
// next one, so the program, which polls its key table, sees every tap. A key already down
// when the front end got the focus is no press: its events count from its release on, and a
// typematic repeat of a key not down is none either (a browser repeats a key held from
// before the page had the focus).
//
// A press given as a tap is released at the next poll point, whether the key is still down
// or not; a key still down kTapHeldAfter after its press is pressed again there and held
// until it is let go, so a short press is one frame's and a long one is held.

#include <chrono>
#include <optional>
#include <vector>

#include "host/common/input/input_action.h"
#include "host/common/time/clock.h"

namespace host {

// A keyboard's typematic delay, about.
inline constexpr auto kTapHeldAfter = std::chrono::milliseconds(250);

// How the hosts give the arrow keys in edit mode, where a held arrow runs a list at the frame
// rate: each press as a tap, so a short one moves a list one item and a long one still runs
// it; or as they are pressed.
enum class Arrows { tapped, held };

class KeyboardFeed {
 public:
  // A press of a key already down is the keyboard's typematic repeat: its press again (none
  // for a tap not yet held).
  std::optional<InputAction> press(int usage, bool repeat, bool as_tap, Clock::time_point now);
  std::optional<InputAction> release(int usage);
  std::vector<InputAction> release_all();
  // A new poll point begins: the releases held back for taps, and of the keys given as taps;
  // the presses of taps held long enough.
  std::vector<InputAction> next_poll_point(Clock::time_point now);
  // The front end got the focus with these keys down.
  void down_before_focus(const std::vector<int>& usages);
  // The make codes of the keys down.
  std::vector<std::uint8_t> held_codes() const;

 private:
  struct Tap {
    int usage;
    Clock::time_point pressed;
    bool released = false;  // the release has been given, the key may still be down
  };
  Tap* tap_of(int usage);

  std::vector<int> down_;
  std::vector<int> pressed_since_poll_;
  std::vector<int> held_back_;
  std::vector<int> down_before_focus_;
  std::vector<Tap> taps_;
};

}  // namespace host
