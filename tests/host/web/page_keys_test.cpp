#include "host/web/page_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace host {
namespace {

std::set<std::string> codes_of(const std::string& list) {
  std::istringstream in(list);
  std::set<std::string> codes;
  for (std::string code; in >> code;) codes.insert(code);
  return codes;
}

// The window reads a key by its USB HID usage, the page by its KeyboardEvent.code.
TEST(PageKeys, EveryKeyTheWindowMapsThePageMapsToTheSameAction) {
  std::set<std::string> given = codes_of(web::page_key_codes());
  int keys = 0;
  for (int usage = 0; usage < 0x100; ++usage) {
    std::optional<InputAction> make = key_action(usage, true);
    if (!make) continue;
    SCOPED_TRACE(usage);
    const PhysicalKey* window_key = key_of_usage(usage);
    ASSERT_NE(window_key, nullptr);
    if (window_key->dom_code.empty()) {
      // Browsers report these keys by another row's code (Backslash, PrintScreen).
      EXPECT_TRUE(usage == 0x32 || usage == 0x9A);
      continue;
    }
    std::string code(window_key->dom_code);
    EXPECT_TRUE(given.count(code)) << code;
    const PhysicalKey* page_key = key_of_dom_code(code);
    ASSERT_NE(page_key, nullptr) << code;
    EXPECT_EQ(key_action(page_key->usage, true), make) << code;
    ++keys;
  }
  EXPECT_GE(keys, 100);
}

// The page keeps from the browser the keys the program polls (both copies of the arrows) and
// the keys that type into its edit fields; every other key stays the browser's.
TEST(PageKeys, OnlyTheKeysTheProgramReadsAreKeptFromTheBrowser) {
  // clang-format off
  const char* const read[] = {
      "Escape", "Backspace", "Tab", "KeyO", "KeyP", "Enter", "NumpadEnter", "ShiftLeft",
      "F1", "F2", "F5", "F6", "F12", "ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight",
      "Numpad8", "Numpad2", "Numpad4", "Numpad6", "KeyA", "KeyZ", "Digit0", "Minus", "Equal",
      "Slash", "Space", "ShiftRight", "CapsLock", "NumpadDivide", "NumpadSubtract",
      "NumpadAdd", "NumpadMultiply"};
  const char* const browsers[] = {
      "F3", "F4", "F7", "F8", "F9", "F10", "F11", "PageUp", "PageDown", "Home", "End",
      "Insert", "Delete", "Numpad5", "Numpad7", "Numpad0", "ControlLeft", "ControlRight",
      "AltLeft", "AltRight", "MetaLeft", "ContextMenu", "PrintScreen", "Pause", "NumLock",
      "ScrollLock", "IntlBackslash", "AudioVolumeUp", "AudioVolumeMute"};
  // clang-format on
  std::set<std::string> kept = codes_of(web::read_key_codes());
  for (const char* code : read) EXPECT_TRUE(kept.count(code)) << code;
  for (const char* code : browsers) EXPECT_FALSE(kept.count(code)) << code;
}

// The page names a host key as "Ctrl+KeyP"; the page's key event for it is the host's key.
TEST(PageKeys, EveryHostKeyThePageKeepsIsTheHostsKey) {
  std::istringstream in(web::page_host_keys());
  int keys = 0;
  for (std::string name; in >> name; ++keys) {
    SCOPED_TRACE(name);
    bool shift = name.starts_with("Ctrl+Shift+");
    bool ctrl = name.starts_with("Ctrl+");
    bool alt = name.starts_with("Alt+");
    std::string code = name.substr(shift ? 11 : ctrl ? 5 : alt ? 4 : 0);
    const PhysicalKey* key = key_of_dom_code(code);
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(codes_of(web::page_key_codes()).count(code));
    EXPECT_NE(host_key(key->usage, ctrl, alt, shift), nullptr);
  }
  EXPECT_EQ(keys, int(host_keys().size()));
}

}  // namespace
}  // namespace host
