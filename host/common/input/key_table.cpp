/*
 * Holds one constant table of physical keys and searches it by whichever name a key comes under:
 * keyboard usage, browser key code, script name or scan code. Each search walks the rows from the
 * top and returns a pointer to the first match, or null. The pointers lead into the table, which
 * lasts as long as the program, so callers may keep them and free nothing. key_action builds on
 * the usage search to turn a key going down or up into an InputAction.
 */
#include "host/common/input/key_table.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "pc/scan_codes.h"

namespace host {

namespace {

namespace scan = pc::scan;

// clang-format off
// usage  KeyboardEvent.code  {E0h,   make}                script name  label
constexpr std::array kKeys = std::to_array<PhysicalKey>({
  {0x04, "KeyA",            {false, scan::kA},             "A",         "A"},
  {0x05, "KeyB",            {false, scan::kB},             "B",         "B"},
  {0x06, "KeyC",            {false, scan::kC},             "C",         "C"},
  {0x07, "KeyD",            {false, scan::kD},             "D",         "D"},
  {0x08, "KeyE",            {false, scan::kE},             "E",         "E"},
  {0x09, "KeyF",            {false, scan::kF},             "F",         "F"},
  {0x0A, "KeyG",            {false, scan::kG},             "G",         "G"},
  {0x0B, "KeyH",            {false, scan::kH},             "H",         "H"},
  {0x0C, "KeyI",            {false, scan::kI},             "I",         "I"},
  {0x0D, "KeyJ",            {false, scan::kJ},             "J",         "J"},
  {0x0E, "KeyK",            {false, scan::kK},             "K",         "K"},
  {0x0F, "KeyL",            {false, scan::kL},             "L",         "L"},
  {0x10, "KeyM",            {false, scan::kM},             "M",         "M"},
  {0x11, "KeyN",            {false, scan::kN},             "N",         "N"},
  {0x12, "KeyO",            {false, scan::kO},             "O",         "O"},
  {0x13, "KeyP",            {false, scan::kP},             "P",         "P"},
  {0x14, "KeyQ",            {false, scan::kQ},             "Q",         "Q"},
  {0x15, "KeyR",            {false, scan::kR},             "R",         "R"},
  {0x16, "KeyS",            {false, scan::kS},             "S",         "S"},
  {0x17, "KeyT",            {false, scan::kT},             "T",         "T"},
  {0x18, "KeyU",            {false, scan::kU},             "U",         "U"},
  {0x19, "KeyV",            {false, scan::kV},             "V",         "V"},
  {0x1A, "KeyW",            {false, scan::kW},             "W",         "W"},
  {0x1B, "KeyX",            {false, scan::kX},             "X",         "X"},
  {0x1C, "KeyY",            {false, scan::kY},             "Y",         "Y"},
  {0x1D, "KeyZ",            {false, scan::kZ},             "Z",         "Z"},
  {0x1E, "Digit1",          {false, scan::k1},             "1",         "1"},
  {0x1F, "Digit2",          {false, scan::k2},             "2",         "2"},
  {0x20, "Digit3",          {false, scan::k3},             "3",         "3"},
  {0x21, "Digit4",          {false, scan::k4},             "4",         "4"},
  {0x22, "Digit5",          {false, scan::k5},             "5",         "5"},
  {0x23, "Digit6",          {false, scan::k6},             "6",         "6"},
  {0x24, "Digit7",          {false, scan::k7},             "7",         "7"},
  {0x25, "Digit8",          {false, scan::k8},             "8",         "8"},
  {0x26, "Digit9",          {false, scan::k9},             "9",         "9"},
  {0x27, "Digit0",          {false, scan::k0},             "0",         "0"},
  {0x28, "Enter",           {false, scan::kEnter},         "Enter",     "Enter"},
  {0x29, "Escape",          {false, scan::kEscape},        "Esc",       "Esc"},
  {0x2A, "Backspace",       {false, scan::kBackspace},     "Backspace", "Backspace"},
  {0x2B, "Tab",             {false, scan::kTab},           "Tab",       "Tab"},
  {0x2C, "Space",           {false, scan::kSpace},         "Space",     "Space"},
  {0x2D, "Minus",           {false, scan::kMinus},         "Minus",     "-"},
  {0x2E, "Equal",           {false, scan::kEquals},        "Plus",      "="},
  {0x2F, "BracketLeft",     {false, scan::kLeftBracket},   "",          "["},
  {0x30, "BracketRight",    {false, scan::kRightBracket},  "",          "]"},
  {0x31, "Backslash",       {false, scan::kBackslash},     "",          "\\"},
  {0x32, "",                {false, scan::kBackslash},     "",          "Non-US #"},
  {0x33, "Semicolon",       {false, scan::kSemicolon},     "",          ";"},
  {0x34, "Quote",           {false, scan::kApostrophe},    "",          "'"},
  {0x35, "Backquote",       {false, scan::kGrave},         "",          "`"},
  {0x36, "Comma",           {false, scan::kComma},         "",          ","},
  {0x37, "Period",          {false, scan::kPeriod},        "",          "."},
  {0x38, "Slash",           {false, scan::kSlash},         "",          "/"},
  {0x39, "CapsLock",        {false, scan::kCapsLock},      "",          "Caps Lock"},
  {0x3A, "F1",              {false, scan::kF1},            "F1",        "F1"},
  {0x3B, "F2",              {false, scan::kF2},            "F2",        "F2"},
  {0x3C, "F3",              {false, scan::kF3},            "F3",        "F3"},
  {0x3D, "F4",              {false, scan::kF4},            "F4",        "F4"},
  {0x3E, "F5",              {false, scan::kF5},            "F5",        "F5"},
  {0x3F, "F6",              {false, scan::kF6},            "F6",        "F6"},
  {0x40, "F7",              {false, scan::kF7},            "F7",        "F7"},
  {0x41, "F8",              {false, scan::kF8},            "F8",        "F8"},
  {0x42, "F9",              {false, scan::kF9},            "F9",        "F9"},
  {0x43, "F10",             {false, scan::kF10},           "F10",       "F10"},
  {0x44, "F11",             {false, scan::kF11},           "F11",       "F11"},
  {0x45, "F12",             {false, scan::kF12},           "F12",       "F12"},
  {0x46, "PrintScreen",     {true,  scan::kPrintScreen},   "",          "Print Screen"},
  {0x47, "ScrollLock",      {false, scan::kScrollLock},    "",          "Scroll Lock"},
  {0x48, "Pause", {false, scan::kNumLock}, "", "Pause", KeySends::pause},
  {0x49, "Insert",          {true,  scan::kInsert},        "",          "Insert"},
  {0x4A, "Home",            {true,  scan::kHome},          "",          "Home"},
  {0x4B, "PageUp",          {true,  scan::kPageUp},        "",          "Page Up"},
  {0x4C, "Delete",          {true,  scan::kDelete},        "",          "Delete"},
  {0x4D, "End",             {true,  scan::kEnd},           "",          "End"},
  {0x4E, "PageDown",        {true,  scan::kPageDown},      "",          "Page Down"},
  {0x4F, "ArrowRight",      {true,  scan::kRight},         "GreyRight", "Right"},
  {0x50, "ArrowLeft",       {true,  scan::kLeft},          "GreyLeft",  "Left"},
  {0x51, "ArrowDown",       {true,  scan::kDown},          "GreyDown",  "Down"},
  {0x52, "ArrowUp",         {true,  scan::kUp},            "GreyUp",    "Up"},
  {0x53, "NumLock",         {false, scan::kNumLock},       "",          "Num Lock"},
  {0x54, "NumpadDivide",    {true,  scan::kSlash},         "",          "Keypad /"},
  {0x55, "NumpadMultiply",  {false, scan::kKeypadMultiply}, "",          "Keypad *"},
  {0x56, "NumpadSubtract",  {false, scan::kKeypadMinus},   "",          "Keypad -"},
  {0x57, "NumpadAdd",       {false, scan::kKeypadPlus},    "",          "Keypad +"},
  {0x58, "NumpadEnter",     {true,  scan::kEnter},         "",          "Keypad Enter"},
  {0x59, "Numpad1",         {false, scan::kEnd},           "",          "Keypad 1"},
  {0x5A, "Numpad2",         {false, scan::kDown},          "Down",      "Keypad 2"},
  {0x5B, "Numpad3",         {false, scan::kPageDown},      "",          "Keypad 3"},
  {0x5C, "Numpad4",         {false, scan::kLeft},          "Left",      "Keypad 4"},
  {0x5D, "Numpad5",         {false, scan::kKeypadCentre},  "",          "Keypad 5"},
  {0x5E, "Numpad6",         {false, scan::kRight},         "Right",     "Keypad 6"},
  {0x5F, "Numpad7",         {false, scan::kHome},          "",          "Keypad 7"},
  {0x60, "Numpad8",         {false, scan::kUp},            "Up",        "Keypad 8"},
  {0x61, "Numpad9",         {false, scan::kPageUp},        "",          "Keypad 9"},
  {0x62, "Numpad0",         {false, scan::kInsert},        "",          "Keypad 0"},
  {0x63, "NumpadDecimal",   {false, scan::kDelete},        "",          "Keypad ."},
  {0x64, "IntlBackslash",   {false, scan::kExtraBackslash}, "",          "Non-US \\"},
  {0x65, "ContextMenu",     {true,  scan::kApplication},   "",          "Menu"},
  {0x66, "Power",           {true,  scan::kPower},         "",          "Power"},
  {0x67, "NumpadEqual",     {false, scan::kKeypadEquals},  "",          "Keypad ="},
  {0x7F, "AudioVolumeMute", {true,  scan::kMute},          "",          "Mute"},
  {0x80, "AudioVolumeUp",   {true,  scan::kVolumeUp},      "",          "Volume Up"},
  {0x81, "AudioVolumeDown", {true,  scan::kVolumeDown},    "",          "Volume Down"},
  {0x87, "IntlRo",          {false, scan::kRo},            "",          "Ro"},
  {0x88, "KanaMode",        {false, scan::kKana},          "",          "Katakana/Hiragana"},
  {0x89, "IntlYen",         {false, scan::kYen},           "",          "Yen"},
  {0x8A, "Convert",         {false, scan::kHenkan},        "",          "Henkan"},
  {0x8B, "NonConvert",      {false, scan::kMuhenkan},      "",          "Muhenkan"},
  {0x9A, "",                {false, scan::kSysReq},        "",          "SysReq"},
  {0xE0, "ControlLeft",     {false, scan::kCtrl},          "",          "Left Ctrl"},
  {0xE1, "ShiftLeft",       {false, scan::kLeftShift},     "LShift",    "Left Shift"},
  {0xE2, "AltLeft",         {false, scan::kAlt},           "",          "Left Alt"},
  {0xE3, "MetaLeft",        {true,  scan::kLeftGui},       "",          "Left Windows"},
  {0xE4, "ControlRight",    {true,  scan::kCtrl},          "",          "Right Ctrl"},
  {0xE5, "ShiftRight",      {false, scan::kRightShift},    "",          "Right Shift"},
  {0xE6, "AltRight",        {true,  scan::kAlt},           "",          "Right Alt"},
  {0xE7, "MetaRight",       {true,  scan::kRightGui},      "",          "Right Windows"},
});
// A row lost or doubled by an edit stops the build. The rows are usages 0x04 to 0x67 without a gap
// (100), 0x7F to 0x81 (3), 0x87 to 0x8B (5), 0x9A (1) and 0xE0 to 0xE7 (8), together 117. Only the
// number of rows is checked, not what they hold.
static_assert(kKeys.size() == 117);
// clang-format on

}  // namespace

// The span views the table itself, in order of rising usage. Rows without a browser code or script
// name are included, so a reader must expect empty strings there.
std::span<const PhysicalKey> physical_keys() {
  return kKeys;
}

// Takes a USB HID keyboard usage, the table's first column. The usages have gaps, so they cannot
// serve as an index: 0x04 is row 0, but 0x7F is row 100, and 0x68 to 0x7E give null.
const PhysicalKey* key_of_usage(int usage) {
  auto it = std::find_if(kKeys.begin(), kKeys.end(),
                         [usage](const PhysicalKey& key) { return key.usage == usage; });
  return it == kKeys.end() ? nullptr : &*it;
}

// Matches exactly, case included: "ArrowUp" gives the row with the E0h prefix and "Numpad8" the
// one without, though both have the same make code.
const PhysicalKey* key_of_dom_code(std::string_view dom_code) {
  // Rows 0x32 and 0x9A have no browser code. A browser may send an empty code for a key it cannot
  // identify, which would otherwise match the first of them and be taken for a backslash.
  if (dom_code.empty()) return nullptr;
  auto it = std::find_if(kKeys.begin(), kKeys.end(),
                         [dom_code](const PhysicalKey& key) { return key.dom_code == dom_code; });
  return it == kKeys.end() ? nullptr : &*it;
}

// "up" gives the keypad's arrow and "GreyUp" the separate one. "1" is the digit row's key, as the
// keypad's 1 has no script name. Raw codes such as 0x48 are not names and give null here.
const PhysicalKey* key_of_script_name(std::string_view name) {
  auto same = [name](const PhysicalKey& key) {
    // Without this test an empty name would equal the first empty script name, the left bracket's.
    // With both ends of each string given, std::equal also requires equal lengths, so F1 does not
    // match F10.
    return !key.script_name.empty() &&
           std::equal(name.begin(), name.end(), key.script_name.begin(), key.script_name.end(),
                      [](char x, char y) {
                        // tolower is defined only for unsigned char values and EOF; a plain char
                        // above 0x7F may be negative, so each is cast first.
                        return std::tolower(static_cast<unsigned char>(x)) ==
                               std::tolower(static_cast<unsigned char>(y));
                      });
  };
  auto it = std::find_if(kKeys.begin(), kKeys.end(), same);
  return it == kKeys.end() ? nullptr : &*it;
}

// The way back from a code to a script name. The E0h flag is part of the comparison, so {true,
// kUp} gives GreyUp and {false, kUp} gives Up. Null means that no named key has the code: keypad
// Enter is in the table and still gets null.
const PhysicalKey* named_key_of_code(KeyCode code) {
  auto it = std::find_if(kKeys.begin(), kKeys.end(), [code](const PhysicalKey& key) {
    // Rows can share a code: 0x31 and 0x32 both hold the backslash's, Pause and Num Lock both hold
    // kNumLock. Testing the name as well lets a named row be found wherever it stands, and a
    // caller can use script_name without checking it for empty.
    return key.code == code && !key.script_name.empty();
  });
  return it == kKeys.end() ? nullptr : &*it;
}

// The make code is the same for a press and a release; feed_action has the release bytes made from
// it later. Usage 0x52 going down, for example, is a press of {true, kUp}. An empty result means
// there is nothing to feed.
std::optional<InputAction> key_action(int usage, bool down) {
  const PhysicalKey* key = key_of_usage(usage);
  // Pause is stored with Num Lock's make code, so passing that on would press Num Lock; its mark
  // must be tested before the code is used. A usage outside the table ends here too.
  if (!key || key->sends == KeySends::pause) return std::nullopt;
  // The mouse fields and the travel's step keep their zero defaults, so two presses of one key
  // compare equal.
  return InputAction{down ? InputAction::Kind::press : InputAction::Kind::release, key->code};
}

}  // namespace host
