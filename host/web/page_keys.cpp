#include "host/web/page_keys.h"

#include <algorithm>
#include <array>

#include "pc/bios_keyboard.h"
#include "pc/scan_codes.h"

namespace host::web {

namespace {

namespace scan = pc::scan;

// The key-table entries the program polls. A grey key drives the entry of its own code, as
// the keypad's copy of it does.
constexpr std::array kPolled = {scan::kEscape, scan::kBackspace, scan::kTab,       scan::kO,
                                scan::kP,      scan::kEnter,     scan::kLeftShift, scan::kF1,
                                scan::kF2,     scan::kF5,        scan::kF6,        scan::kUp,
                                scan::kLeft,   scan::kRight,     scan::kDown,      scan::kF12};

// The keys that type a character, in the BIOS's US layout (pc/bios_keyboard.h), as make-code
// ranges: the main block's rows, the space bar and the keypad's *, - and +; and the keys that
// change which character (Right Shift, Caps Lock; Left Shift is polled).
struct CodeRange {
  std::uint8_t first, last;
};
constexpr CodeRange kTyping[] = {{scan::k1, scan::kEquals},
                                 {scan::kQ, scan::kRightBracket},
                                 {scan::kA, scan::kGrave},
                                 {scan::kBackslash, scan::kSlash},
                                 {scan::kKeypadMultiply, scan::kKeypadMultiply},
                                 {scan::kSpace, scan::kCapsLock},
                                 {scan::kKeypadMinus, scan::kKeypadMinus},
                                 {scan::kKeypadPlus, scan::kKeypadPlus},
                                 {scan::kRightShift, scan::kRightShift}};

bool types_character(KeyCode code) {
  if (code.extended) return code.code == scan::kSlash;  // the keypad's grey /
  return std::any_of(std::begin(kTyping), std::end(kTyping), [&](CodeRange range) {
    return code.code >= range.first && code.code <= range.last;
  });
}

}  // namespace

bool program_reads(const PhysicalKey& key) {
  if (key.sends != KeySends::make_break) return false;
  bool polled = std::find(kPolled.begin(), kPolled.end(), key.code.code) != kPolled.end();
  return polled || types_character(key.code);
}

namespace {

std::string codes_of_keys(bool (*wanted)(const PhysicalKey&)) {
  std::string codes;
  for (const PhysicalKey& key : physical_keys()) {
    if (key.dom_code.empty() || !wanted(key)) continue;
    if (!codes.empty()) codes += ' ';
    codes += key.dom_code;
  }
  return codes;
}

}  // namespace

std::string page_key_codes() {
  return codes_of_keys([](const PhysicalKey&) { return true; });
}

std::string read_key_codes() {
  return codes_of_keys(program_reads);
}

std::string typed_key_codes() {
  std::array<bool, 0x80> given{};
  std::string codes;
  for (const PhysicalKey& key : physical_keys()) {
    if (key.dom_code.empty() || key.code.extended || !program_reads(key)) continue;
    for (bool shift : {false, true}) {
      std::uint8_t c = pc::typed_character(key.code.code, shift);
      if (c < 0x20 || c >= 0x7F || given[c]) continue;
      given[c] = true;
      if (!codes.empty()) codes += ' ';
      codes += std::to_string(c) + ':' + std::string(key.dom_code) + ':' + (shift ? '1' : '0');
    }
  }
  return codes;
}

std::string page_host_keys() {
  std::string keys;
  for (const HostKey& key : host_keys()) {
    if (!keys.empty()) keys += ' ';
    if (key.modifier == Modifier::ctrl) keys += "Ctrl+";
    if (key.modifier == Modifier::alt) keys += "Alt+";
    if (key.modifier == Modifier::ctrl_shift) keys += "Ctrl+Shift+";
    keys += key.dom_code;
  }
  return keys;
}

}  // namespace host::web
