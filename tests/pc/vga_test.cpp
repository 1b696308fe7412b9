/*
 * Checks which part of video memory is shown, as programs choose it through the CRTC ports, and
 * what a BIOS mode set clears or keeps.
 */
#include "pc/pc.h"

#include <gtest/gtest.h>

#include "pc/ports.h"

namespace pc {
namespace {

void set_mode(Pc& pc, u8 mode) {
  Regs r;
  r.ax = mode;
  pc.int10(r);
}

TEST(Vga, StartAddressHighByteThroughOneSixteenBitWriteChoosesThePage) {
  Pc pc;
  set_mode(pc, 0x13);
  pc.vga.memory()[65536] = 7;
  // The low byte selects register 0x0C and the high byte is its value, giving 0x4000. At four
  // bytes an address that is byte 65536, where the 7 was put.
  pc.out16(port::kCrtcIndex, 0x400C);
  EXPECT_EQ(pc.vga.start_address(), 0x4000);
  EXPECT_EQ(pc.vga.shown_page(), 1);
  EXPECT_EQ(pc.vga.shown_screen()[0], 7);
  pc.out16(port::kCrtcIndex, 0x000C);
  EXPECT_EQ(pc.vga.shown_page(), 0);
  EXPECT_EQ(pc.vga.shown_screen().data(), pc.vga.memory().data());
}

TEST(Vga, OtherRegistersLeaveTheStartAddressAlone) {
  Pc pc;
  pc.out16(port::kCrtcIndex, 0x400C);
  pc.out16(port::kCrtcIndex, 0x550E);
  pc.out8(port::kCrtcIndex, 0x0D);
  EXPECT_EQ(pc.in8(port::kCrtcData), 0x00);
  EXPECT_EQ(pc.vga.start_address(), 0x4000);
}

TEST(Vga, ModeSetClearsMemoryAndStartAddress) {
  Pc pc;
  set_mode(pc, 0x13);
  pc.vga.memory()[70000] = 5;
  pc.out16(port::kCrtcIndex, 0x400C);
  set_mode(pc, 0x03);
  EXPECT_EQ(pc.vga.mode(), 0x03);
  EXPECT_EQ(pc.vga.memory()[70000], 0);
  EXPECT_EQ(pc.vga.start_address(), 0);
}

TEST(Vga, ModeSetWithBitSevenKeepsMemory) {
  Pc pc;
  pc.vga.memory()[100] = 5;
  // 0x93 is mode 0x13 with bit 7 set.
  set_mode(pc, 0x93);
  EXPECT_EQ(pc.vga.mode(), 0x13);
  EXPECT_EQ(pc.vga.memory()[100], 5);
}

TEST(Vga, StartAddressNearTheEndShowsTheLastWholeScreen) {
  Pc pc;
  // 0xFF00 * 4 is byte 261120, too near the end for 64000 bytes, so the view is moved back to end
  // with memory.
  pc.out16(port::kCrtcIndex, 0xFF0C);
  EXPECT_EQ(pc.vga.shown_screen().data() + 64000, pc.vga.memory().data() + Vga::kMemoryBytes);
}

}  // namespace
}  // namespace pc
