#pragma once
// Game pads as every host sees them: the buttons of the standard layout, which the browser's
// standard mapping and SDL's game controllers both name, and the one table of the keys they
// stand for. In play the d-pad or the left stick's left and right are O and P; in edit mode
// the d-pad is the arrow keys; A is Enter, B is Tab and Start is F12 in both. No pad button is
// Escape, so a pad can never end the program.

#include <cstdint>
#include <string>
#include <vector>

namespace host {

enum class PadButton : std::uint8_t { a, b, start, dpad_up, dpad_down, dpad_left, dpad_right };

// Every pad connected, together: a button is held when it is held on any pad; the left stick
// is the one pushed furthest, -1 (left) to 1 (right).
struct PadState {
  std::uint32_t buttons = 0;  // bit n: PadButton n
  double left_x = 0;
  std::vector<std::string> names;  // of the pads connected, in the order they came
  bool held(PadButton button) const { return buttons & (1u << unsigned(button)); }
  void hold(PadButton button) { buttons |= 1u << unsigned(button); }
};

// How far the stick is pushed before it counts as held.
inline constexpr double kStickHeld = 0.5;

// The keys, by USB HID usage (key_table.h), that the pads hold in this mode.
std::vector<int> pad_keys(const PadState& pads, bool edit_mode);

}  // namespace host
