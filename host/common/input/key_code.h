#pragma once
// A key as the keyboard sends it: a set-1 make code, with or without the E0h prefix.

#include <cstdint>
#include <vector>

namespace host {

struct KeyCode {
  bool extended;      // sent after an E0h prefix
  std::uint8_t code;  // make code, bit 7 clear
  friend bool operator==(const KeyCode&, const KeyCode&) = default;
};

// The bytes the keyboard sends for a press or a release of the key.
std::vector<std::uint8_t> key_bytes(KeyCode key, bool release);

}  // namespace host
