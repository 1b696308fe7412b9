#pragma once
// Key names of the input script, as set-1 scan codes: the script names of the key table
// (key_table.cpp)
//   Esc Backspace Tab Enter LShift Space Minus Plus(the =/+ key) F1..F12 A..Z 0..9
//   Up Down Left Right (keypad arrows), GreyUp GreyDown GreyLeft GreyRight (sent after E0h),
// or a raw make code 0x00..0x7F, or 0xE000..0xE07F for a make code sent after E0h. Names are
// matched without regard to case.

#include <optional>
#include <string>
#include <string_view>

#include "host/common/input/key_code.h"

namespace host {

std::optional<KeyCode> key_code(std::string_view name);
// The name a script writes for the key: its name in the list, else its raw code.
std::string key_name(KeyCode key);

}  // namespace host
