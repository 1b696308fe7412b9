/*
 * Checks when the interrupt controller lets timer and keyboard requests through to their handlers.
 * Tests raise requests with a tick or a scan code, and poll is the point where the handlers run.
 * What gets through depends on the interrupt flag, the mask and the lines still in service, and
 * the recorded calls show the order.
 */
#include "pc/pc.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/ports.h"
#include "tests/pc/test_memory.h"

namespace pc {
namespace {

// Handlers at vectors 8 and 9 that record their calls; each sends an end-of-interrupt unless
// told not to.
class PicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One handler serves both vectors: each is set to an offset equal to its own number, which is
    // what the handler records.
    pc.set_program_code(kCode, [this](u16 vector, Regs&) {
      calls.push_back(u8(vector));
      flag_in_handler = pc.interrupt_flag();
      if (vector == 9) pc.in8(port::kKeyboardData);
      if (send_eoi) pc.out8(port::kPicCommand, port::kEndOfInterrupt);
    });
    pc.vectors.set(8, {8, kCode});
    pc.vectors.set(9, {9, kCode});
  }
  void poll() { pc.poll(PollPoint::key_wait); }

  Pc pc;
  std::vector<u8> calls;
  bool send_eoi = true;
  // Starts true, so a false value proves that a handler ran and saw the flag clear.
  bool flag_in_handler = true;
};

// The key is fed first, yet 8 comes before 9: priority decides, not arrival.
TEST_F(PicTest, HeldWhileTheInterruptFlagIsClearThenDeliveredTimerFirst) {
  pc.cli();
  pc.feed_scan_code(0x1E);
  pc.feed_tick();
  poll();
  EXPECT_TRUE(calls.empty());
  pc.sti();
  poll();
  EXPECT_EQ(calls, (std::vector<u8>{8, 9}));
}

TEST_F(PicTest, HeldWhileTheLineIsMasked) {
  pc.sti();
  // Bit 0 masks the timer's line alone. The tick is held, not lost, and arrives once the bit is
  // cleared.
  pc.out8(port::kPicMask, u8(pc.in8(port::kPicMask) | 0x01));
  pc.feed_tick();
  pc.feed_scan_code(0x1E);
  poll();
  EXPECT_EQ(calls, (std::vector<u8>{9}));
  pc.out8(port::kPicMask, u8(pc.in8(port::kPicMask) & ~0x01));
  poll();
  EXPECT_EQ(calls, (std::vector<u8>{9, 8}));
}

TEST_F(PicTest, StartsWithTimerAndKeyboardOpen) {
  EXPECT_EQ(pc.in8(port::kPicMask) & 0x03, 0);
}

TEST_F(PicTest, LineInServiceBlocksItselfAndLowerLinesUntilEndOfInterrupt) {
  send_eoi = false;
  pc.sti();
  pc.feed_tick();
  poll();
  pc.feed_tick();
  pc.feed_scan_code(0x1E);
  poll();
  EXPECT_EQ(calls, (std::vector<u8>{8}));
  EXPECT_EQ(pc.pic.in_service(), 0x01);
  send_eoi = true;
  pc.out8(port::kPicCommand, port::kEndOfInterrupt);
  poll();
  EXPECT_EQ(calls, (std::vector<u8>{8, 8, 9}));
  EXPECT_EQ(pc.pic.in_service(), 0);
}

TEST_F(PicTest, KeyboardInServiceDoesNotBlockTheTimer) {
  send_eoi = false;
  pc.sti();
  pc.feed_scan_code(0x1E);
  poll();
  pc.feed_tick();
  poll();
  EXPECT_EQ(calls, (std::vector<u8>{9, 8}));
  EXPECT_EQ(pc.pic.in_service(), 0x03);
}

// In service goes 0x03, 0x02, 0x00; a further end-of-interrupt finds nothing to clear and changes
// nothing.
TEST_F(PicTest, EndOfInterruptClearsTheHighestPriorityLineInService) {
  pc.pic.begin(1);
  pc.pic.begin(0);
  pc.out8(port::kPicCommand, port::kEndOfInterrupt);
  EXPECT_EQ(pc.pic.in_service(), 0x02);
  pc.out8(port::kPicCommand, port::kEndOfInterrupt);
  EXPECT_EQ(pc.pic.in_service(), 0x00);
  pc.out8(port::kPicCommand, port::kEndOfInterrupt);
  EXPECT_EQ(pc.pic.in_service(), 0x00);
}

TEST_F(PicTest, TicksWaitingTogetherMergeIntoOneRequest) {
  pc.feed_tick();
  pc.feed_tick();
  pc.feed_tick();
  pc.sti();
  poll();
  EXPECT_EQ(calls, (std::vector<u8>{8}));
}

TEST_F(PicTest, HandlerRunsWithTheFlagClearAndTheFlagIsBackAfter) {
  pc.sti();
  pc.feed_tick();
  poll();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_FALSE(flag_in_handler);
  EXPECT_TRUE(pc.interrupt_flag());
}

}  // namespace
}  // namespace pc
