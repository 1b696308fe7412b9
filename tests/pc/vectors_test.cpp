/*
 * Checks the interrupt vector table through the DOS calls a program would use, and that the BIOS
 * timer handler works when reached through its vector. The two helpers wrap the get and set calls.
 */
#include "pc/pc.h"

#include <gtest/gtest.h>

namespace pc {
namespace {

// Function 35h takes the vector in AL and answers in ES:BX.
FarAddr get_vector(Pc& pc, u8 vector) {
  Regs r;
  r.ax = u16(0x3500 | vector);
  pc.int21(r);
  return {r.bx, r.es};
}

// Function 25h takes the new address in DS:DX.
void set_vector(Pc& pc, u8 vector, FarAddr a) {
  Regs r;
  r.ax = u16(0x2500 | vector);
  r.dx = a.offset;
  r.ds = a.segment;
  pc.int21(r);
}

TEST(Vectors, StartAtTheBiosHandlers) {
  Pc pc;
  EXPECT_EQ(get_vector(pc, 8), (FarAddr{Timer::kHandlerOffset, Vectors::kBiosSegment}));
  EXPECT_EQ(get_vector(pc, 9), (FarAddr{BiosKeyboard::kHandlerOffset, Vectors::kBiosSegment}));
}

TEST(Vectors, SetThenGetGivesTheNewAddressAndLeavesOthersAlone) {
  Pc pc;
  FarAddr old9 = get_vector(pc, 9);
  set_vector(pc, 8, {0x1234, 0x0800});
  EXPECT_EQ(get_vector(pc, 8), (FarAddr{0x1234, 0x0800}));
  EXPECT_EQ(get_vector(pc, 9), old9);
  set_vector(pc, 8, {Timer::kHandlerOffset, Vectors::kBiosSegment});
  EXPECT_EQ(get_vector(pc, 8), (FarAddr{Timer::kHandlerOffset, Vectors::kBiosSegment}));
}

TEST(Vectors, ChainedBiosTimerHandlerCountsAndEndsTheInterrupt) {
  Pc pc;
  pc.sti();
  pc.feed_tick();
  pc.poll(PollPoint::frame_shown);
  // Counted only if the first tick's handler ended its interrupt.
  pc.feed_tick();
  pc.poll(PollPoint::frame_shown);
  EXPECT_EQ(pc.timer.bios_ticks(), 2u);
  EXPECT_EQ(pc.pic.in_service(), 0);
}

}  // namespace
}  // namespace pc
