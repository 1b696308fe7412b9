/*
 * Turns scan codes into key actions and back through key_bytes, expecting the same sequence for
 * presses and releases of the key table's rows.
 */
#include "host/common/input/input_action.h"

#include <gtest/gtest.h>

#include "host/common/input/key_table.h"

namespace host {
namespace {

std::vector<std::uint8_t> bytes_of(const std::vector<InputAction>& actions) {
  std::vector<std::uint8_t> bytes;
  for (const InputAction& a : actions) {
    std::vector<std::uint8_t> b = key_bytes(a.key, a.kind == InputAction::Kind::release);
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  return bytes;
}

TEST(KeyActions, GiveEveryKeyOfTheTableItsOwnBytes) {
  for (const PhysicalKey& key : physical_keys()) {
    // Pause does not come back byte for byte, so it has its own test below.
    if (key.sends == KeySends::pause) continue;
    SCOPED_TRACE(key.usage);
    for (bool down : {true, false}) {
      std::vector<std::uint8_t> bytes = scan_bytes(key, down);
      EXPECT_EQ(bytes_of(key_actions(bytes)), bytes);
    }
  }
}

TEST(KeyActions, PauseLeavesOutItsPrefixes) {
  const PhysicalKey* pause = key_of_dom_code("Pause");
  ASSERT_NE(pause, nullptr);
  // Of E1 1D 45 E1 9D C5 the two E1 bytes are lost; the presses and releases of 1D and 45 remain.
  EXPECT_EQ(bytes_of(key_actions(scan_bytes(*pause, true))),
            (std::vector<std::uint8_t>{0x1D, 0x45, 0x9D, 0xC5}));
}

}  // namespace
}  // namespace host
