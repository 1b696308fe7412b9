/*
 * Resolves a script's key name to a scan code. key_code tries the table of named keys first, then
 * a single letter or digit, and last a hexadecimal code through raw_code. A name that fits none of
 * these gives an empty result, which the caller must handle.
 */
#include "host/headless/key_names.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>

namespace host {

namespace {

struct NamedKey {
  std::string_view name;
  KeyCode key;
};

// clang-format off
constexpr NamedKey kNamedKeys[] = {
  // name         extended  code
  {"Esc",         {false,   0x01}},
  {"Backspace",   {false,   0x0E}},
  {"Tab",         {false,   0x0F}},
  {"Enter",       {false,   0x1C}},
  {"LShift",      {false,   0x2A}},
  {"Space",       {false,   0x39}},
  {"Minus",       {false,   0x0C}},
  {"Plus",        {false,   0x0D}},
  {"F1",          {false,   0x3B}},
  {"F2",          {false,   0x3C}},
  {"F3",          {false,   0x3D}},
  {"F4",          {false,   0x3E}},
  {"F5",          {false,   0x3F}},
  {"F6",          {false,   0x40}},
  {"F7",          {false,   0x41}},
  {"F8",          {false,   0x42}},
  {"F9",          {false,   0x43}},
  {"F10",         {false,   0x44}},
  {"F11",         {false,   0x57}},
  {"F12",         {false,   0x58}},
  {"Up",          {false,   0x48}},
  {"Down",        {false,   0x50}},
  {"Left",        {false,   0x4B}},
  {"Right",       {false,   0x4D}},
  {"GreyUp",      {true,    0x48}},
  {"GreyDown",    {true,    0x50}},
  {"GreyLeft",    {true,    0x4B}},
  {"GreyRight",   {true,    0x4D}},
};
// clang-format on
static_assert(std::size(kNamedKeys) == 28);

// Make codes of the letter and digit keys, in the order A..Z and 0..9.
constexpr std::uint8_t kLetterCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                           0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                           0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
// The 0 key comes after 9 on the keyboard, so the first entry has the highest code: "0" gives 0x0B
// and "5" gives 0x06.
constexpr std::uint8_t kDigitCodes[10] = {0x0B, 0x02, 0x03, 0x04, 0x05,
                                          0x06, 0x07, 0x08, 0x09, 0x0A};

// Both ends are passed to std::equal, so lengths must agree and "F1" does not match "F10". The
// casts matter because tolower is undefined for negative char values.
bool same_name(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// The length test comes first, so name[0] and name[1] exist. from_chars takes no 0x prefix, hence
// the start at 2, and it must use up the whole rest: "0x1G" is refused. So is "0x80", since bit 7
// is not part of a make code, and a number too large for unsigned. The result is never extended;
// only the Grey names give that.
std::optional<KeyCode> raw_code(std::string_view name) {
  if (name.size() < 3 || name[0] != '0' || (name[1] != 'x' && name[1] != 'X')) return {};
  unsigned value = 0;
  auto [end, error] = std::from_chars(name.data() + 2, name.data() + name.size(), value, 16);
  if (error != std::errc() || end != name.data() + name.size() || value > 0x7F) return {};
  return KeyCode{false, std::uint8_t(value)};
}

}  // namespace

std::optional<KeyCode> key_code(std::string_view name) {
  for (const NamedKey& k : kNamedKeys) {
    if (same_name(name, k.name)) return k.key;
  }
  if (name.size() == 1) {
    // "a" becomes 'A', index 0, and so 0x1E.
    char c = char(std::toupper(static_cast<unsigned char>(name[0])));
    if (c >= 'A' && c <= 'Z') return KeyCode{false, kLetterCodes[c - 'A']};
    if (c >= '0' && c <= '9') return KeyCode{false, kDigitCodes[c - '0']};
  }
  return raw_code(name);
}

}  // namespace host
