/*
 * Checks the way of a key event from its usage through key_action to an InputAction, then through
 * feed_action into a PC's keyboard, whose bytes are read back one by one.
 */
#include "host/common/input/input_action.h"

#include <gtest/gtest.h>

#include "host/common/input/key_table.h"
#include "tests/host/common/input/usages.h"

namespace host {
namespace {

// A key event is translated once: the key table gives its one action, and the PC's keyboard
// sends that action's bytes.
TEST(KeyAction, AKeyEventIsOneActionThePcTakesAsTheKeysBytes) {
  struct Case {
    const char* name;
    int usage;
    bool down;
    // No value means the PC gets nothing from the key, so bytes stays empty in those rows.
    std::optional<InputAction> action;
    // A release sets the top bit of the code: grey Left is 0xE0, then 0x4B | 0x80 = 0xCB.
    std::vector<std::uint8_t> bytes;
  };
  using enum InputAction::Kind;
  const Case cases[] = {
      {"P down", kP, true, InputAction{press, {false, 0x19}}, {0x19}},
      {"grey Left up", kLeft, false, InputAction{release, {true, 0x4B}}, {0xE0, 0xCB}},
      {"Print Screen, no fake shifts", 0x46, true, InputAction{press, {true, 0x37}}, {0xE0, 0x37}},
      {"Pause is the host's", kPause, true, std::nullopt, {}},
      {"a key no PC has", 0x68, true, std::nullopt, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<InputAction> action = key_action(c.usage, c.down);
    EXPECT_EQ(action, c.action);
    if (!action) continue;
    pc::Pc pc;
    feed_action(pc, *action);
    std::vector<std::uint8_t> bytes;
    // Each byte has to be latched before it is read, and the loop drains the queue so that an
    // extra byte would show up as a difference.
    while (pc.keyboard.has_pending()) {
      pc.keyboard.latch_next();
      bytes.push_back(pc.keyboard.read_data());
    }
    EXPECT_EQ(bytes, c.bytes);
  }
}

}  // namespace
}  // namespace host
