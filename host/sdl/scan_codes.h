#pragma once
// The keyboard as a PC's keyboard sends it: SDL's physical key codes (USB HID usages) to
// scan-code set 1. Grey keys come after an E0h prefix; Pause sends E1h 1Dh 45h E1h 9Dh C5h on
// its press and nothing on its release; Print Screen sends E0h 2Ah E0h 37h and E0h B7h E0h AAh.

#include <cstdint>
#include <vector>

namespace host::sdl {

// The bytes the keyboard sends when the key goes down (make) or up (break); none for a key a
// PC keyboard does not have.
std::vector<std::uint8_t> scan_bytes(int sdl_scancode, bool down);

}  // namespace host::sdl
