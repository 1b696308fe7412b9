#include "host/common/input/key_table.h"

#include <algorithm>
#include <array>

#include "pc/scan_codes.h"

namespace host {

namespace {

namespace scan = pc::scan;

// clang-format off
// usage  KeyboardEvent.code   {E0h,   make}
constexpr std::array kKeys = std::to_array<PhysicalKey>({
  {0x04, "KeyA",             {false, scan::kA}},
  {0x05, "KeyB",             {false, scan::kB}},
  {0x06, "KeyC",             {false, scan::kC}},
  {0x07, "KeyD",             {false, scan::kD}},
  {0x08, "KeyE",             {false, scan::kE}},
  {0x09, "KeyF",             {false, scan::kF}},
  {0x0A, "KeyG",             {false, scan::kG}},
  {0x0B, "KeyH",             {false, scan::kH}},
  {0x0C, "KeyI",             {false, scan::kI}},
  {0x0D, "KeyJ",             {false, scan::kJ}},
  {0x0E, "KeyK",             {false, scan::kK}},
  {0x0F, "KeyL",             {false, scan::kL}},
  {0x10, "KeyM",             {false, scan::kM}},
  {0x11, "KeyN",             {false, scan::kN}},
  {0x12, "KeyO",             {false, scan::kO}},
  {0x13, "KeyP",             {false, scan::kP}},
  {0x14, "KeyQ",             {false, scan::kQ}},
  {0x15, "KeyR",             {false, scan::kR}},
  {0x16, "KeyS",             {false, scan::kS}},
  {0x17, "KeyT",             {false, scan::kT}},
  {0x18, "KeyU",             {false, scan::kU}},
  {0x19, "KeyV",             {false, scan::kV}},
  {0x1A, "KeyW",             {false, scan::kW}},
  {0x1B, "KeyX",             {false, scan::kX}},
  {0x1C, "KeyY",             {false, scan::kY}},
  {0x1D, "KeyZ",             {false, scan::kZ}},
  {0x1E, "Digit1",           {false, scan::k1}},
  {0x1F, "Digit2",           {false, scan::k2}},
  {0x20, "Digit3",           {false, scan::k3}},
  {0x21, "Digit4",           {false, scan::k4}},
  {0x22, "Digit5",           {false, scan::k5}},
  {0x23, "Digit6",           {false, scan::k6}},
  {0x24, "Digit7",           {false, scan::k7}},
  {0x25, "Digit8",           {false, scan::k8}},
  {0x26, "Digit9",           {false, scan::k9}},
  {0x27, "Digit0",           {false, scan::k0}},
  {0x28, "Enter",            {false, scan::kEnter}},
  {0x29, "Escape",           {false, scan::kEscape}},
  {0x2A, "Backspace",        {false, scan::kBackspace}},
  {0x2B, "Tab",              {false, scan::kTab}},
  {0x2C, "Space",            {false, scan::kSpace}},
  {0x2D, "Minus",            {false, scan::kMinus}},
  {0x2E, "Equal",            {false, scan::kEquals}},
  {0x2F, "BracketLeft",      {false, scan::kLeftBracket}},
  {0x30, "BracketRight",     {false, scan::kRightBracket}},
  {0x31, "Backslash",        {false, scan::kBackslash}},
  {0x32, "",                 {false, scan::kBackslash}},       // the ISO key left of Enter
  {0x33, "Semicolon",        {false, scan::kSemicolon}},
  {0x34, "Quote",            {false, scan::kApostrophe}},
  {0x35, "Backquote",        {false, scan::kGrave}},
  {0x36, "Comma",            {false, scan::kComma}},
  {0x37, "Period",           {false, scan::kPeriod}},
  {0x38, "Slash",            {false, scan::kSlash}},
  {0x39, "CapsLock",         {false, scan::kCapsLock}},
  {0x3A, "F1",               {false, scan::kF1}},
  {0x3B, "F2",               {false, scan::kF2}},
  {0x3C, "F3",               {false, scan::kF3}},
  {0x3D, "F4",               {false, scan::kF4}},
  {0x3E, "F5",               {false, scan::kF5}},
  {0x3F, "F6",               {false, scan::kF6}},
  {0x40, "F7",               {false, scan::kF7}},
  {0x41, "F8",               {false, scan::kF8}},
  {0x42, "F9",               {false, scan::kF9}},
  {0x43, "F10",              {false, scan::kF10}},
  {0x44, "F11",              {false, scan::kF11}},
  {0x45, "F12",              {false, scan::kF12}},
  {0x46, "PrintScreen",      {true,  scan::kPrintScreen}, KeySends::print_screen},
  {0x47, "ScrollLock",       {false, scan::kScrollLock}},
  {0x48, "Pause",            {false, scan::kNumLock}, KeySends::pause},
  {0x49, "Insert",           {true,  scan::kInsert}},
  {0x4A, "Home",             {true,  scan::kHome}},
  {0x4B, "PageUp",           {true,  scan::kPageUp}},
  {0x4C, "Delete",           {true,  scan::kDelete}},
  {0x4D, "End",              {true,  scan::kEnd}},
  {0x4E, "PageDown",         {true,  scan::kPageDown}},
  {0x4F, "ArrowRight",       {true,  scan::kRight}},
  {0x50, "ArrowLeft",        {true,  scan::kLeft}},
  {0x51, "ArrowDown",        {true,  scan::kDown}},
  {0x52, "ArrowUp",          {true,  scan::kUp}},
  {0x53, "NumLock",          {false, scan::kNumLock}},
  {0x54, "NumpadDivide",     {true,  scan::kSlash}},
  {0x55, "NumpadMultiply",   {false, scan::kKeypadMultiply}},
  {0x56, "NumpadSubtract",   {false, scan::kKeypadMinus}},
  {0x57, "NumpadAdd",        {false, scan::kKeypadPlus}},
  {0x58, "NumpadEnter",      {true,  scan::kEnter}},
  {0x59, "Numpad1",          {false, scan::kEnd}},
  {0x5A, "Numpad2",          {false, scan::kDown}},
  {0x5B, "Numpad3",          {false, scan::kPageDown}},
  {0x5C, "Numpad4",          {false, scan::kLeft}},
  {0x5D, "Numpad5",          {false, scan::kKeypadCentre}},
  {0x5E, "Numpad6",          {false, scan::kRight}},
  {0x5F, "Numpad7",          {false, scan::kHome}},
  {0x60, "Numpad8",          {false, scan::kUp}},
  {0x61, "Numpad9",          {false, scan::kPageUp}},
  {0x62, "Numpad0",          {false, scan::kInsert}},
  {0x63, "NumpadDecimal",    {false, scan::kDelete}},
  {0x64, "IntlBackslash",    {false, scan::kExtraBackslash}},
  {0x65, "ContextMenu",      {true,  scan::kApplication}},
  {0x66, "Power",            {true,  scan::kPower}},
  {0x67, "NumpadEqual",      {false, scan::kKeypadEquals}},
  {0x7F, "AudioVolumeMute",  {true,  scan::kMute}},
  {0x80, "AudioVolumeUp",    {true,  scan::kVolumeUp}},
  {0x81, "AudioVolumeDown",  {true,  scan::kVolumeDown}},
  {0x87, "IntlRo",           {false, scan::kRo}},              // ro
  {0x88, "KanaMode",         {false, scan::kKana}},            // katakana/hiragana
  {0x89, "IntlYen",          {false, scan::kYen}},             // yen
  {0x8A, "Convert",          {false, scan::kHenkan}},          // henkan
  {0x8B, "NonConvert",       {false, scan::kMuhenkan}},        // muhenkan
  {0x9A, "",                 {false, scan::kSysReq}},
  {0xE0, "ControlLeft",      {false, scan::kCtrl}},
  {0xE1, "ShiftLeft",        {false, scan::kLeftShift}},
  {0xE2, "AltLeft",          {false, scan::kAlt}},
  {0xE3, "MetaLeft",         {true,  scan::kLeftGui}},
  {0xE4, "ControlRight",     {true,  scan::kCtrl}},
  {0xE5, "ShiftRight",       {false, scan::kRightShift}},
  {0xE6, "AltRight",         {true,  scan::kAlt}},
  {0xE7, "MetaRight",        {true,  scan::kRightGui}},
});
static_assert(kKeys.size() == 117);
// clang-format on

}  // namespace

std::span<const PhysicalKey> physical_keys() {
  return kKeys;
}

const PhysicalKey* key_of_usage(int usage) {
  auto it = std::find_if(kKeys.begin(), kKeys.end(),
                         [usage](const PhysicalKey& key) { return key.usage == usage; });
  return it == kKeys.end() ? nullptr : &*it;
}

const PhysicalKey* key_of_dom_code(std::string_view dom_code) {
  if (dom_code.empty()) return nullptr;
  auto it = std::find_if(kKeys.begin(), kKeys.end(),
                         [dom_code](const PhysicalKey& key) { return key.dom_code == dom_code; });
  return it == kKeys.end() ? nullptr : &*it;
}

std::vector<std::uint8_t> scan_bytes(const PhysicalKey& key, bool down) {
  switch (key.sends) {
    case KeySends::pause:
      if (!down) return {};
      return {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5};
    case KeySends::print_screen:
      if (down) return {0xE0, 0x2A, 0xE0, 0x37};
      return {0xE0, 0xB7, 0xE0, 0xAA};
    case KeySends::make_break:
      break;
  }
  return key_bytes(key.code, !down);
}

std::vector<std::uint8_t> scan_bytes(int usage, bool down) {
  const PhysicalKey* key = key_of_usage(usage);
  if (!key) return {};
  return scan_bytes(*key, down);
}

}  // namespace host
