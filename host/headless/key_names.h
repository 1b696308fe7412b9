#pragma once
// Key names of the headless script, as set-1 scan codes.
//   Esc Backspace Tab Enter LShift Space Minus Plus(the =/+ key) F1..F12 A..Z 0..9
//   Up Down Left Right (keypad arrows), GreyUp GreyDown GreyLeft GreyRight (sent after E0h),
//   or a raw make code 0x00..0x7F. Names are matched without regard to case.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace host {

struct KeyCode {
  bool extended;      // sent after an E0h prefix
  std::uint8_t code;  // make code, bit 7 clear
  friend bool operator==(const KeyCode&, const KeyCode&) = default;
};

std::optional<KeyCode> key_code(std::string_view name);

// The bytes the keyboard sends for a press or a release of the key.
std::vector<std::uint8_t> key_bytes(KeyCode key, bool release);

}  // namespace host
