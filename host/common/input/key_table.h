#pragma once
// The PC keyboard as every host sees it, the one table of keys: one row a physical key, named
// by its USB HID usage (SDL's physical key codes are these usages), by the browser's
// KeyboardEvent.code, by the input script and by the label help texts give it, with the set-1
// bytes it sends. Grey keys come after an E0h prefix; Pause sends E1h 1Dh 45h E1h
// 9Dh C5h on its press and nothing on its release; Print Screen sends E0h 2Ah E0h 37h and E0h
// B7h E0h AAh.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "host/common/input/key_code.h"

namespace host {

// How a key's bytes are made from its code.
enum class KeySends { make_break, print_screen, pause };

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

// The bytes the key sends when it goes down (make) or up (break).
std::vector<std::uint8_t> scan_bytes(const PhysicalKey& key, bool down);
// The same for a usage; none for a key a PC keyboard does not have.
std::vector<std::uint8_t> scan_bytes(int usage, bool down);

}  // namespace host
