/*
 * Checks the key table from both ends: the bytes that each usage sends, and the lookups that lead
 * from a browser's or a script's key name to a row. The helper sent joins key_action and key_bytes
 * and is the common measure for the byte tests. Fixed rows pin single keys, while loops over
 * usages or over physical_keys look for codes and names that occur twice. A change to the table
 * can therefore fail a count here even when each row it touches is right.
 */
#include "host/common/input/key_table.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>
#include <vector>

namespace host {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The bytes the PC's keyboard sends for the key's one action.
Bytes sent(int usage, bool down) {
  // A usage without an action gives an empty list, which the tests below use as the sign that the
  // PC gets nothing from it.
  std::optional<InputAction> action = key_action(usage, down);
  if (!action) return {};
  EXPECT_EQ(action->kind, down ? InputAction::Kind::press : InputAction::Kind::release);
  // The second argument of key_bytes asks for the release, hence the negation of down.
  return key_bytes(action->key, !down);
}

// Keys are named by their USB HID usage, which is SDL's physical key code.
struct KeyCase {
  const char* name;
  int usage;
  // Empty here and in release for a key the PC is sent nothing for, such as Pause or F13.
  Bytes make;
  // The last byte is the make byte with 0x80 added, and a 0xE0 prefix stays as it is: A goes from
  // 0x1E to 0x9E, Right from 0xE0 0x4D to 0xE0 0xCD.
  Bytes release;
};

// clang-format off
const KeyCase kKeyCases[] = {
  // name             usage  make                                  release
  {"A",               0x04, {0x1E},                               {0x9E}},
  {"O",               0x12, {0x18},                               {0x98}},
  {"P",               0x13, {0x19},                               {0x99}},
  {"1",               0x1E, {0x02},                               {0x82}},
  {"0",               0x27, {0x0B},                               {0x8B}},
  {"Enter",           0x28, {0x1C},                               {0x9C}},
  {"Escape",          0x29, {0x01},                               {0x81}},
  {"Backspace",       0x2A, {0x0E},                               {0x8E}},
  {"Tab",             0x2B, {0x0F},                               {0x8F}},
  {"Space",           0x2C, {0x39},                               {0xB9}},
  {"Minus",           0x2D, {0x0C},                               {0x8C}},
  {"Equals",          0x2E, {0x0D},                               {0x8D}},
  {"Grave",           0x35, {0x29},                               {0xA9}},
  {"F1",              0x3A, {0x3B},                               {0xBB}},
  {"F2",              0x3B, {0x3C},                               {0xBC}},
  {"F5",              0x3E, {0x3F},                               {0xBF}},
  {"F6",              0x3F, {0x40},                               {0xC0}},
  {"F10",             0x43, {0x44},                               {0xC4}},
  {"F11",             0x44, {0x57},                               {0xD7}},
  {"F12",             0x45, {0x58},                               {0xD8}},
  {"Print Screen",    0x46, {0xE0, 0x37},                         {0xE0, 0xB7}},
  {"Scroll Lock",     0x47, {0x46},                               {0xC6}},
  {"Pause",           0x48, {},                                   {}},
  {"Insert",          0x49, {0xE0, 0x52},                         {0xE0, 0xD2}},
  {"Home",            0x4A, {0xE0, 0x47},                         {0xE0, 0xC7}},
  {"Page Up",         0x4B, {0xE0, 0x49},                         {0xE0, 0xC9}},
  {"Delete",          0x4C, {0xE0, 0x53},                         {0xE0, 0xD3}},
  {"End",             0x4D, {0xE0, 0x4F},                         {0xE0, 0xCF}},
  {"Page Down",       0x4E, {0xE0, 0x51},                         {0xE0, 0xD1}},
  {"Right",           0x4F, {0xE0, 0x4D},                         {0xE0, 0xCD}},
  {"Left",            0x50, {0xE0, 0x4B},                         {0xE0, 0xCB}},
  {"Down",            0x51, {0xE0, 0x50},                         {0xE0, 0xD0}},
  {"Up",              0x52, {0xE0, 0x48},                         {0xE0, 0xC8}},
  {"Num Lock",        0x53, {0x45},                               {0xC5}},
  {"Keypad /",        0x54, {0xE0, 0x35},                         {0xE0, 0xB5}},
  {"Keypad *",        0x55, {0x37},                               {0xB7}},
  {"Keypad -",        0x56, {0x4A},                               {0xCA}},
  {"Keypad +",        0x57, {0x4E},                               {0xCE}},
  {"Keypad Enter",    0x58, {0xE0, 0x1C},                         {0xE0, 0x9C}},
  {"Keypad 2",        0x5A, {0x50},                               {0xD0}},
  {"Keypad 4",        0x5C, {0x4B},                               {0xCB}},
  {"Keypad 6",        0x5E, {0x4D},                               {0xCD}},
  {"Keypad 8",        0x60, {0x48},                               {0xC8}},
  {"Keypad 0",        0x62, {0x52},                               {0xD2}},
  {"Keypad .",        0x63, {0x53},                               {0xD3}},
  {"ISO backslash",   0x64, {0x56},                               {0xD6}},
  {"Menu",            0x65, {0xE0, 0x5D},                         {0xE0, 0xDD}},
  {"Left Ctrl",       0xE0, {0x1D},                               {0x9D}},
  {"Left Shift",      0xE1, {0x2A},                               {0xAA}},
  {"Left Alt",        0xE2, {0x38},                               {0xB8}},
  {"Left Windows",    0xE3, {0xE0, 0x5B},                         {0xE0, 0xDB}},
  {"Right Ctrl",      0xE4, {0xE0, 0x1D},                         {0xE0, 0x9D}},
  {"Right Shift",     0xE5, {0x36},                               {0xB6}},
  {"Right Alt",       0xE6, {0xE0, 0x38},                         {0xE0, 0xB8}},
  {"no such key",     0x00, {},                                   {}},
  {"F13",             0x68, {},                                   {}},
};
// clang-format on

TEST(KeyTable, KeysSendTheirSetOneBytes) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.name);
    // Both directions are compared for each row, so a key with a right make code and a wrong
    // release, which would stay down for the program, is caught.
    EXPECT_EQ(sent(c.usage, true), c.make);
    EXPECT_EQ(sent(c.usage, false), c.release);
  }
}

// Two physical keys sending the same bytes would make one of them unreadable.
TEST(KeyTable, OnlyTheTwoBackslashKeysShareACode) {
  // Keyed by the whole byte sequence, so the prefix counts: Left with 0xE0 0x4B and keypad 4 with
  // 0x4B are two different entries.
  std::map<Bytes, int> first_usage;
  // Goes well past the highest usage in the cases above, 0xE6, so that a stray row or a lookup
  // beyond the table's end would show.
  for (int usage = 0; usage < 512; ++usage) {
    Bytes make = sent(usage, true);
    if (make.empty()) continue;
    // A sequence already present is not inserted again: fresh is false and the map keeps the first
    // usage.
    auto [it, fresh] = first_usage.emplace(make, usage);
    if (!fresh) {
      SCOPED_TRACE(usage);
      // 0x2B is the one code that may come up again; another repeated sequence fails here, with
      // the later usage in the trace.
      EXPECT_EQ(make, Bytes{0x2B});
    }
  }
  // Guards against an empty pass: if key_action knew no keys, the loop would skip each usage and
  // find no duplicates.
  EXPECT_GE(first_usage.size(), 110u);
}

// The page finds a key by its KeyboardEvent.code; each name belongs to one row.
TEST(KeyTable, EveryDomCodeNamesOneKeyAndFindsItsRow) {
  std::map<std::string_view, int> usage_of;
  for (const PhysicalKey& key : physical_keys()) {
    // Rows may lack a browser name. They are left out, or their empty names would count as
    // duplicates of each other.
    if (key.dom_code.empty()) continue;
    SCOPED_TRACE(std::string(key.dom_code));
    EXPECT_TRUE(usage_of.emplace(key.dom_code, key.usage).second);
    // Compares addresses, so the lookup has to return the table's own row and not an equal copy.
    EXPECT_EQ(key_of_dom_code(key.dom_code), &key);
  }
  struct DomCase {
    std::string_view dom_code;
    // Pause has an empty list although its name is found: having a row and sending bytes are
    // separate things.
    Bytes make;
  };
  // clang-format off
  const DomCase cases[] = {
    {"KeyA",         {0x1E}},
    {"Digit0",       {0x0B}},
    {"F12",          {0x58}},
    {"Backslash",    {0x2B}},
    {"ArrowLeft",    {0xE0, 0x4B}},
    {"Numpad4",      {0x4B}},
    {"NumpadEnter",  {0xE0, 0x1C}},
    {"ControlRight", {0xE0, 0x1D}},
    {"Pause",        {}},
  };
  // clang-format on
  for (const DomCase& c : cases) {
    SCOPED_TRACE(std::string(c.dom_code));
    const PhysicalKey* key = key_of_dom_code(c.dom_code);
    // Fatal, because the next line reads through the pointer.
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(sent(key->usage, true), c.make);
  }
  // An empty name must not match a row that has no browser name.
  EXPECT_EQ(key_of_dom_code(""), nullptr);
  EXPECT_EQ(key_of_dom_code("F13"), nullptr);
  // Browser names are matched with their case, unlike the script names in the next test.
  EXPECT_EQ(key_of_dom_code("keya"), nullptr);
}

// Each name of the table names one key: help texts tell keys apart by their labels, and the
// script reads its names without regard to case.
TEST(KeyTable, LabelsAndScriptNamesNameOneKeyEach) {
  // Counts rather than sets, so that a failure can say how often a name occurs.
  std::map<std::string, int> labels, script_names;
  for (const PhysicalKey& key : physical_keys()) {
    SCOPED_TRACE(key.usage);
    // A label is required even of rows that have no script name and are skipped below.
    EXPECT_FALSE(key.label.empty());
    ++labels[std::string(key.label)];
    if (key.script_name.empty()) continue;
    std::string lower(key.script_name);
    // The cast is needed because tolower is undefined for a negative char.
    for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
    ++script_names[lower];
    // Looked up in lower case only, whatever case the table uses. Two names that differ only in
    // case would share one count above and fail.
    EXPECT_EQ(key_of_script_name(lower), &key);
  }
  for (const auto& [label, count] : labels) EXPECT_EQ(count, 1) << label;
  for (const auto& [name, count] : script_names) EXPECT_EQ(count, 1) << name;
  // An exact number: adding or removing a script name means changing it here as well.
  EXPECT_EQ(script_names.size(), 64u);
}

}  // namespace
}  // namespace host
