#include "host/common/input/key_names.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <iterator>

#include "pc/scan_codes.h"

namespace host {

namespace {

namespace scan = pc::scan;

struct NamedKey {
  std::string_view name;
  KeyCode key;
};

// clang-format off
constexpr NamedKey kNamedKeys[] = {
  // name         extended  code
  {"Esc",         {false, scan::kEscape}},
  {"Backspace",   {false, scan::kBackspace}},
  {"Tab",         {false, scan::kTab}},
  {"Enter",       {false, scan::kEnter}},
  {"LShift",      {false, scan::kLeftShift}},
  {"Space",       {false, scan::kSpace}},
  {"Minus",       {false, scan::kMinus}},
  {"Plus",        {false, scan::kEquals}},
  {"F1",          {false, scan::kF1}},
  {"F2",          {false, scan::kF2}},
  {"F3",          {false, scan::kF3}},
  {"F4",          {false, scan::kF4}},
  {"F5",          {false, scan::kF5}},
  {"F6",          {false, scan::kF6}},
  {"F7",          {false, scan::kF7}},
  {"F8",          {false, scan::kF8}},
  {"F9",          {false, scan::kF9}},
  {"F10",         {false, scan::kF10}},
  {"F11",         {false, scan::kF11}},
  {"F12",         {false, scan::kF12}},
  {"Up",          {false, scan::kUp}},
  {"Down",        {false, scan::kDown}},
  {"Left",        {false, scan::kLeft}},
  {"Right",       {false, scan::kRight}},
  {"GreyUp",      {true,  scan::kUp}},
  {"GreyDown",    {true,  scan::kDown}},
  {"GreyLeft",    {true,  scan::kLeft}},
  {"GreyRight",   {true,  scan::kRight}},
};
// clang-format on
static_assert(std::size(kNamedKeys) == 28);

// Make codes of the letter and digit keys, in the order A..Z and 0..9.
constexpr std::uint8_t kLetterCodes[26] = {
    scan::kA, scan::kB, scan::kC, scan::kD, scan::kE, scan::kF, scan::kG, scan::kH, scan::kI,
    scan::kJ, scan::kK, scan::kL, scan::kM, scan::kN, scan::kO, scan::kP, scan::kQ, scan::kR,
    scan::kS, scan::kT, scan::kU, scan::kV, scan::kW, scan::kX, scan::kY, scan::kZ};
constexpr std::uint8_t kDigitCodes[10] = {scan::k0, scan::k1, scan::k2, scan::k3, scan::k4,
                                          scan::k5, scan::k6, scan::k7, scan::k8, scan::k9};

// A raw code after the E0h prefix is written with it: 0xE01D is the right Ctrl key.
constexpr unsigned kExtendedRaw = 0xE000;

bool same_name(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

std::optional<KeyCode> raw_code(std::string_view name) {
  if (name.size() < 3 || name[0] != '0' || (name[1] != 'x' && name[1] != 'X')) return {};
  unsigned value = 0;
  auto [end, error] = std::from_chars(name.data() + 2, name.data() + name.size(), value, 16);
  if (error != std::errc() || end != name.data() + name.size()) return {};
  if (value <= 0x7F) return KeyCode{false, std::uint8_t(value)};
  if (value >= kExtendedRaw && value <= kExtendedRaw + 0x7F) {
    return KeyCode{true, std::uint8_t(value - kExtendedRaw)};
  }
  return {};
}

}  // namespace

std::optional<KeyCode> key_code(std::string_view name) {
  for (const NamedKey& k : kNamedKeys) {
    if (same_name(name, k.name)) return k.key;
  }
  if (name.size() == 1) {
    char c = char(std::toupper(static_cast<unsigned char>(name[0])));
    if (c >= 'A' && c <= 'Z') return KeyCode{false, kLetterCodes[c - 'A']};
    if (c >= '0' && c <= '9') return KeyCode{false, kDigitCodes[c - '0']};
  }
  return raw_code(name);
}

std::string key_name(KeyCode key) {
  for (const NamedKey& k : kNamedKeys) {
    if (k.key == key) return std::string(k.name);
  }
  if (!key.extended) {
    for (int i = 0; i < 26; ++i) {
      if (kLetterCodes[i] == key.code) return std::string(1, char('A' + i));
    }
    for (int i = 0; i < 10; ++i) {
      if (kDigitCodes[i] == key.code) return std::string(1, char('0' + i));
    }
  }
  char raw[8];
  std::snprintf(raw, sizeof raw, key.extended ? "0xE0%02X" : "0x%02X", unsigned(key.code));
  return raw;
}

}  // namespace host
