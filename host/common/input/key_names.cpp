/*
 * Turns script names into key codes and back. Both directions ask the key table first and fall
 * back to the raw hexadecimal form.
 */
#include "host/common/input/key_names.h"

#include <charconv>
#include <cstdio>

#include "host/common/input/key_table.h"

namespace host {

namespace {

// A raw code after the E0h prefix is written with it: 0xE01D is the right Ctrl key.
constexpr unsigned kExtendedRaw = 0xE000;

std::optional<KeyCode> raw_code(std::string_view name) {
  if (name.size() < 3 || name[0] != '0' || (name[1] != 'x' && name[1] != 'X')) return {};
  unsigned value = 0;
  // from_chars takes no 0x prefix, so parsing starts after it. Stopping before the end, as in
  // 0x1G, refuses the name.
  auto [end, error] = std::from_chars(name.data() + 2, name.data() + name.size(), value, 16);
  if (error != std::errc() || end != name.data() + name.size()) return {};
  if (value <= 0x7F) return KeyCode{false, std::uint8_t(value)};
  if (value >= kExtendedRaw && value <= kExtendedRaw + 0x7F) {
    return KeyCode{true, std::uint8_t(value - kExtendedRaw)};
  }
  // Values such as 0x9D are refused: bit 7 is key_bytes' mark for a release.
  return {};
}

}  // namespace

std::optional<KeyCode> key_code(std::string_view name) {
  if (const PhysicalKey* key = key_of_script_name(name)) return key->code;
  return raw_code(name);
}

std::string key_name(KeyCode key) {
  if (const PhysicalKey* named = named_key_of_code(key)) return std::string(named->script_name);
  char raw[8];
  std::snprintf(raw, sizeof raw, key.extended ? "0xE0%02X" : "0x%02X", unsigned(key.code));
  return raw;
}

}  // namespace host
