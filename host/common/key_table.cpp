/*
 * Holds one constant table that ties a key's usage number and its browser code to the scan code it
 * sends, and answers lookups from either side. A front end finds its key by usage or by code, then
 * scan_bytes() turns that entry and the direction of the stroke into the bytes to send. Nothing
 * here remembers which keys are down, so the caller must give presses and releases in the right
 * order.
 */
#include "host/common/key_table.h"

#include <algorithm>
#include <array>

namespace host {

namespace {

// clang-format off
// usage  KeyboardEvent.code   {E0h,   make}
constexpr std::array kKeys = std::to_array<PhysicalKey>({
  {0x04, "KeyA",             {false, 0x1E}},
  {0x05, "KeyB",             {false, 0x30}},
  {0x06, "KeyC",             {false, 0x2E}},
  {0x07, "KeyD",             {false, 0x20}},
  {0x08, "KeyE",             {false, 0x12}},
  {0x09, "KeyF",             {false, 0x21}},
  {0x0A, "KeyG",             {false, 0x22}},
  {0x0B, "KeyH",             {false, 0x23}},
  {0x0C, "KeyI",             {false, 0x17}},
  {0x0D, "KeyJ",             {false, 0x24}},
  {0x0E, "KeyK",             {false, 0x25}},
  {0x0F, "KeyL",             {false, 0x26}},
  {0x10, "KeyM",             {false, 0x32}},
  {0x11, "KeyN",             {false, 0x31}},
  {0x12, "KeyO",             {false, 0x18}},
  {0x13, "KeyP",             {false, 0x19}},
  {0x14, "KeyQ",             {false, 0x10}},
  {0x15, "KeyR",             {false, 0x13}},
  {0x16, "KeyS",             {false, 0x1F}},
  {0x17, "KeyT",             {false, 0x14}},
  {0x18, "KeyU",             {false, 0x16}},
  {0x19, "KeyV",             {false, 0x2F}},
  {0x1A, "KeyW",             {false, 0x11}},
  {0x1B, "KeyX",             {false, 0x2D}},
  {0x1C, "KeyY",             {false, 0x15}},
  {0x1D, "KeyZ",             {false, 0x2C}},
  {0x1E, "Digit1",           {false, 0x02}},
  {0x1F, "Digit2",           {false, 0x03}},
  {0x20, "Digit3",           {false, 0x04}},
  {0x21, "Digit4",           {false, 0x05}},
  {0x22, "Digit5",           {false, 0x06}},
  {0x23, "Digit6",           {false, 0x07}},
  {0x24, "Digit7",           {false, 0x08}},
  {0x25, "Digit8",           {false, 0x09}},
  {0x26, "Digit9",           {false, 0x0A}},
  {0x27, "Digit0",           {false, 0x0B}},
  {0x28, "Enter",            {false, 0x1C}},
  {0x29, "Escape",           {false, 0x01}},
  {0x2A, "Backspace",        {false, 0x0E}},
  {0x2B, "Tab",              {false, 0x0F}},
  {0x2C, "Space",            {false, 0x39}},
  {0x2D, "Minus",            {false, 0x0C}},
  {0x2E, "Equal",            {false, 0x0D}},
  {0x2F, "BracketLeft",      {false, 0x1A}},
  {0x30, "BracketRight",     {false, 0x1B}},
  {0x31, "Backslash",        {false, 0x2B}},
  {0x32, "",                 {false, 0x2B}},  // the ISO key left of Enter
  {0x33, "Semicolon",        {false, 0x27}},
  {0x34, "Quote",            {false, 0x28}},
  {0x35, "Backquote",        {false, 0x29}},
  {0x36, "Comma",            {false, 0x33}},
  {0x37, "Period",           {false, 0x34}},
  {0x38, "Slash",            {false, 0x35}},
  {0x39, "CapsLock",         {false, 0x3A}},
  {0x3A, "F1",               {false, 0x3B}},
  {0x3B, "F2",               {false, 0x3C}},
  {0x3C, "F3",               {false, 0x3D}},
  {0x3D, "F4",               {false, 0x3E}},
  {0x3E, "F5",               {false, 0x3F}},
  {0x3F, "F6",               {false, 0x40}},
  {0x40, "F7",               {false, 0x41}},
  {0x41, "F8",               {false, 0x42}},
  {0x42, "F9",               {false, 0x43}},
  {0x43, "F10",              {false, 0x44}},
  {0x44, "F11",              {false, 0x57}},
  {0x45, "F12",              {false, 0x58}},
  {0x46, "PrintScreen",      {true,  0x37}, KeySends::print_screen},
  {0x47, "ScrollLock",       {false, 0x46}},
  {0x48, "Pause",            {false, 0x45}, KeySends::pause},
  {0x49, "Insert",           {true,  0x52}},
  {0x4A, "Home",             {true,  0x47}},
  {0x4B, "PageUp",           {true,  0x49}},
  {0x4C, "Delete",           {true,  0x53}},
  {0x4D, "End",              {true,  0x4F}},
  {0x4E, "PageDown",         {true,  0x51}},
  {0x4F, "ArrowRight",       {true,  0x4D}},
  {0x50, "ArrowLeft",        {true,  0x4B}},
  {0x51, "ArrowDown",        {true,  0x50}},
  {0x52, "ArrowUp",          {true,  0x48}},
  {0x53, "NumLock",          {false, 0x45}},
  {0x54, "NumpadDivide",     {true,  0x35}},
  {0x55, "NumpadMultiply",   {false, 0x37}},
  {0x56, "NumpadSubtract",   {false, 0x4A}},
  {0x57, "NumpadAdd",        {false, 0x4E}},
  {0x58, "NumpadEnter",      {true,  0x1C}},
  {0x59, "Numpad1",          {false, 0x4F}},
  {0x5A, "Numpad2",          {false, 0x50}},
  {0x5B, "Numpad3",          {false, 0x51}},
  {0x5C, "Numpad4",          {false, 0x4B}},
  {0x5D, "Numpad5",          {false, 0x4C}},
  {0x5E, "Numpad6",          {false, 0x4D}},
  {0x5F, "Numpad7",          {false, 0x47}},
  {0x60, "Numpad8",          {false, 0x48}},
  {0x61, "Numpad9",          {false, 0x49}},
  {0x62, "Numpad0",          {false, 0x52}},
  {0x63, "NumpadDecimal",    {false, 0x53}},
  {0x64, "IntlBackslash",    {false, 0x56}},
  {0x65, "ContextMenu",      {true,  0x5D}},
  {0x66, "Power",            {true,  0x5E}},
  {0x67, "NumpadEqual",      {false, 0x59}},
  {0x7F, "AudioVolumeMute",  {true,  0x20}},
  {0x80, "AudioVolumeUp",    {true,  0x30}},
  {0x81, "AudioVolumeDown",  {true,  0x2E}},
  {0x87, "IntlRo",           {false, 0x73}},  // ro
  {0x88, "KanaMode",         {false, 0x70}},  // katakana/hiragana
  {0x89, "IntlYen",          {false, 0x7D}},  // yen
  {0x8A, "Convert",          {false, 0x79}},  // henkan
  {0x8B, "NonConvert",       {false, 0x7B}},  // muhenkan
  {0x9A, "",                 {false, 0x54}},
  {0xE0, "ControlLeft",      {false, 0x1D}},
  {0xE1, "ShiftLeft",        {false, 0x2A}},
  {0xE2, "AltLeft",          {false, 0x38}},
  {0xE3, "MetaLeft",         {true,  0x5B}},
  {0xE4, "ControlRight",     {true,  0x1D}},
  {0xE5, "ShiftRight",       {false, 0x36}},
  {0xE6, "AltRight",         {true,  0x38}},
  {0xE7, "MetaRight",        {true,  0x5C}},
});
// A row lost or added by mistake stops the build. The count is 100 for usages 0x04 to 0x67, 3 for
// the volume keys, 5 for 0x87 to 0x8B, 1 for 0x9A and 8 for 0xE0 to 0xE7. A row added on purpose
// must change it.
static_assert(kKeys.size() == 117);
// clang-format on

}  // namespace

// The table lives as long as the program, so the span, and the pointers the lookups below return,
// may be kept.
std::span<const PhysicalKey> physical_keys() {
  return kKeys;
}

// Searches from the first row to the last, so the order of the rows does not matter as long as a
// usage stands in one row only. A usage with no row, such as 0x68, gives null.
const PhysicalKey* key_of_usage(int usage) {
  auto it = std::ranges::find(kKeys, usage, &PhysicalKey::usage);
  return it == kKeys.end() ? nullptr : &*it;
}

// Matches the whole name, case included: "KeyA" is found and "keya" is not.
const PhysicalKey* key_of_dom_code(std::string_view dom_code) {
  // Two rows, usages 0x32 and 0x9A, have an empty code because they are reached by usage only.
  // Without this check an empty code would find the first of them and send 0x2B.
  if (dom_code.empty()) return nullptr;
  auto it = std::ranges::find(kKeys, dom_code, &PhysicalKey::dom_code);
  return it == kKeys.end() ? nullptr : &*it;
}

// Two keys send sequences of their own, which the table's code alone cannot give, so they are
// handled here and the rest by key_bytes(). Asking for the same press twice gives the same bytes
// twice, as a held key that repeats would need.
std::vector<std::uint8_t> scan_bytes(const PhysicalKey& key, bool down) {
  switch (key.sends) {
    case KeySends::pause:
      // The whole sequence goes out on the press, so there is nothing left for the release to
      // send.
      if (!down) return {};
      // Both halves at once: 0x1D and 0x45 go down, then the same two come up with the top bit set
      // (0x1D + 0x80 = 0x9D, 0x45 + 0x80 = 0xC5), each half behind its own 0xE1.
      return {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5};
    case KeySends::print_screen:
      if (down) return {0xE0, 0x2A, 0xE0, 0x37};
      // The release undoes the press in reverse order: 0x37 went down last, so 0xB7 comes first
      // and 0xAA, for 0x2A, after it.
      return {0xE0, 0xB7, 0xE0, 0xAA};
    case KeySends::make_break:
      break;
  }
  // The second argument is true for a release, the opposite of `down`.
  return key_bytes(key.code, !down);
}

std::vector<std::uint8_t> scan_bytes(int usage, bool down) {
  const PhysicalKey* key = key_of_usage(usage);
  // An unknown usage sends nothing. The release of Pause gives the same empty result, so a caller
  // who must tell the two apart has to ask key_of_usage().
  if (!key) return {};
  return scan_bytes(*key, down);
}

}  // namespace host
