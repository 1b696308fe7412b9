/*
 * Feeds scan codes to the keyboard controller and watches what an interrupt handler at vector 9
 * reads from the data port. Bytes queue up, and polling delivers them one interrupt at a time,
 * provided the handler ends each interrupt.
 */
#include "pc/pc.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/ports.h"
#include "tests/pc/test_memory.h"

namespace pc {
namespace {

class KeyboardControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc.set_program_code(kCode, [this](u16, Regs&) {
      // Reading twice shows that a read does not use the byte up: the port repeats it until the
      // next one is latched.
      seen.push_back(pc.in8(port::kKeyboardData));
      seen_again.push_back(pc.in8(port::kKeyboardData));
      if (send_eoi) pc.out8(port::kPicCommand, port::kEndOfInterrupt);
    });
    pc.vectors.set(9, {0, kCode});
    pc.sti();
  }

  Pc pc;
  std::vector<u8> seen, seen_again;
  bool send_eoi = true;
};

TEST_F(KeyboardControllerTest, EachInterruptLatchesOneByteInOrder) {
  for (u8 b : {0xE0, 0x48, 0xE0, 0xC8}) pc.feed_scan_code(b);
  pc.poll(PollPoint::key_wait);
  EXPECT_EQ(seen, (std::vector<u8>{0xE0, 0x48, 0xE0, 0xC8}));
  EXPECT_EQ(seen_again, seen);
}

TEST_F(KeyboardControllerTest, NextByteWaitsUntilTheInterruptIsDelivered) {
  // With no end-of-interrupt the keyboard line stays in service, so 0x9E stays queued and the port
  // still gives 0x1E.
  send_eoi = false;
  pc.feed_scan_code(0x1E);
  pc.feed_scan_code(0x9E);
  pc.poll(PollPoint::key_wait);
  EXPECT_EQ(seen, (std::vector<u8>{0x1E}));
  EXPECT_EQ(pc.in8(port::kKeyboardData), 0x1E);
  EXPECT_TRUE(pc.keyboard.has_pending());
  pc.out8(port::kPicCommand, port::kEndOfInterrupt);
  pc.poll(PollPoint::key_wait);
  EXPECT_EQ(seen, (std::vector<u8>{0x1E, 0x9E}));
  EXPECT_FALSE(pc.keyboard.has_pending());
}

// Raising bit 7 counts nothing yet; the fall back to low does.
TEST_F(KeyboardControllerTest, AcknowledgeIsBitSevenHighThenLow) {
  u8 v = pc.in8(port::kKeyboardControl);
  pc.out8(port::kKeyboardControl, u8(v | 0x80));
  EXPECT_EQ(pc.keyboard.acknowledgements(), 0u);
  pc.out8(port::kKeyboardControl, v);
  EXPECT_EQ(pc.keyboard.acknowledgements(), 1u);
  EXPECT_EQ(pc.in8(port::kKeyboardControl), v);
}

}  // namespace
}  // namespace pc
