/*
 * Feeds pad states to pad_keys and compares the keys it holds down, in play and in edit mode. The
 * usages that come back are turned into script names through the key table, so the expectations
 * read as keys. One test goes through chosen cases, the other through the button masks 0 to 127.
 */
#include "host/common/input/pad_mapping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/common/input/key_table.h"

namespace host {
namespace {

// Buttons are added one by one with hold; the stick is set directly, negative for left and
// positive for right.
PadState holding(std::vector<PadButton> buttons, double left_x = 0) {
  PadState pads;
  for (PadButton button : buttons) pads.hold(button);
  pads.left_x = left_x;
  return pads;
}

// The keys held, by their script names, sorted.
std::vector<std::string> names(const std::vector<int>& usages) {
  std::vector<std::string> keys;
  for (int usage : usages) keys.emplace_back(key_of_usage(usage)->script_name);
  // Sorting makes the order of the keys irrelevant, but duplicates stay, so a key held twice fails
  // the comparison.
  std::sort(keys.begin(), keys.end());
  return keys;
}

TEST(PadMapping, PadsHoldTheKeysOfTheProgramsMode) {
  using B = PadButton;
  // The stick cases leave room for its threshold: 0.3 holds nothing, while -0.8 already holds O.
  struct Case {
    const char* name;
    PadState pads;
    bool edit_mode;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"nothing held", holding({}), false, {}},
      {"d-pad left walks left", holding({B::dpad_left}), false, {"O"}},
      {"d-pad right walks right", holding({B::dpad_right}), false, {"P"}},
      {"the stick pushed left walks left", holding({}, -0.8), false, {"O"}},
      {"the stick pushed right walks right", holding({}, 1.0), false, {"P"}},
      {"the stick just off the middle is not held", holding({}, 0.3), false, {}},
      {"stick and d-pad the same way hold the key once", holding({B::dpad_left}, -1), false, {"O"}},
      {"up and down do nothing in play", holding({B::dpad_up, B::dpad_down}), false, {}},
      {"A, B and Start in play", holding({B::a, B::b, B::start}), false, {"Enter", "F12", "Tab"}},
      {"A, B and Start in edit mode",
       holding({B::a, B::b, B::start}),
       true,
       {"Enter", "F12", "Tab"}},
      {"the d-pad is the arrows in edit mode",
       holding({B::dpad_up, B::dpad_down, B::dpad_left, B::dpad_right}),
       true,
       {"GreyDown", "GreyLeft", "GreyRight", "GreyUp"}},
      {"the stick does nothing in edit mode", holding({}, -1), true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(names(pad_keys(c.pads, c.edit_mode)), c.keys);
  }
}

// Whatever is held, a pad never ends the program.
TEST(PadMapping, NoPadButtonIsEscape) {
  // These values cover each combination of seven bits, and the cases above use seven different
  // buttons.
  for (std::uint32_t buttons = 0; buttons < 128; ++buttons) {
    for (bool edit_mode : {false, true}) {
      PadState pads;
      pads.buttons = buttons;
      // The stick is pushed left for odd masks and right for even ones, so it takes part in each
      // round.
      pads.left_x = buttons % 2 ? -1 : 1;
      for (int usage : pad_keys(pads, edit_mode)) {
        EXPECT_NE(key_of_usage(usage)->script_name, "Esc") << buttons;
      }
    }
  }
}

}  // namespace
}  // namespace host
