#pragma once
// The PC keyboard as every host sees it, the one table of keys: one row a physical key, named
// by its USB HID usage (SDL's physical key codes are these usages), by the browser's
// KeyboardEvent.code, by the input script and by the label help texts give it, with the set-1
// code it sends, after an E0h prefix for a grey key. A key event becomes one InputAction here
// (key_action), which the PC's keyboard takes as its bytes (feed_action); Print Screen gives
// its own code only, without the fake shifts a keyboard sends around it, and Pause, whose
// bytes only pause a real BIOS, gives none: it is the host's key.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "host/common/input/input_action.h"
#include "host/common/input/key_code.h"

namespace host {

// Whether a key sends its code (make_break) or is Pause, which gives the PC nothing.
enum class KeySends { make_break, pause };

struct PhysicalKey {
  int usage;                  // USB HID usage on the keyboard page
  std::string_view dom_code;  // KeyboardEvent.code; empty where browsers report another row's
  KeyCode code;
  std::string_view script_name;  // the input script's name; empty: written as a raw code
  std::string_view label;        // as help texts and the host's keys name it
  KeySends sends = KeySends::make_break;
};

std::span<const PhysicalKey> physical_keys();
// The row of a key, or null for a key a PC keyboard does not have.
const PhysicalKey* key_of_usage(int usage);
const PhysicalKey* key_of_dom_code(std::string_view dom_code);
// The row of a script name, matched without regard to case; null for none.
const PhysicalKey* key_of_script_name(std::string_view name);
// The named row sending this code; null for a code no row is named for.
const PhysicalKey* named_key_of_code(KeyCode code);

// The press (down) or release of the key as the PC is given it; none for Pause and for a key
// a PC keyboard does not have.
std::optional<InputAction> key_action(int usage, bool down);

}  // namespace host
