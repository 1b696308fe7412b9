/*
 * Checks the VESA mode information call and the 64 KB window at A000 that moves over display
 * memory. mode_info() has the BIOS fill the mapped buffer, and window_routine() then reads the far
 * address that set_window() calls, so mode_info(0x101) must come first. Positions count in units
 * of the granularity, and the tests run once for each granularity.
 */
#include "pc/pc.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/pc/test_memory.h"

namespace pc {
namespace {

// Little-endian: bytes 0x80, 0x02 give 0x0280, which is 640.
u16 word_at(const u8* p) {
  return u16(p[0] | (p[1] << 8));
}

class VesaTest : public ::testing::TestWithParam<u16> {
 protected:
  // Mapping the buffer lets the BIOS call write to it through ES:DI.
  VesaTest() : pc(PcConfig{.vesa_granularity_kb = GetParam()}) { pc.map_segment(kSegment, buffer); }
  u16 mode_info(u16 mode) {
    Regs r;
    r.ax = 0x4F01;
    r.cx = mode;
    r.es = kSegment;
    r.di = 0;
    pc.int10(r);
    return r.ax;
  }
  FarAddr window_routine() { return {word_at(&buffer[12]), word_at(&buffer[14])}; }
  Regs set_window(u16 position) {
    Regs r;
    r.ax = 0x4F05;
    // BH 0 sets the position and BL 0 names window A.
    r.bx = 0x0000;
    r.dx = position;
    pc.call_far(window_routine(), r);
    return r;
  }

  Pc pc;
  std::array<u8, 256> buffer{};
};

TEST_P(VesaTest, ModeInformationOf101h) {
  ASSERT_EQ(mode_info(0x101), 0x004F);
  EXPECT_EQ(word_at(&buffer[0]) & 0x01, 0x01);  // supported
  EXPECT_EQ(buffer[2], 0x07);                   // window A readable and writable
  EXPECT_EQ(buffer[3], 0x00);                   // no window B
  EXPECT_EQ(word_at(&buffer[4]), GetParam());
  EXPECT_EQ(word_at(&buffer[6]), 64);
  EXPECT_EQ(word_at(&buffer[8]), 0xA000);
  EXPECT_EQ(window_routine(), (FarAddr{Vesa::kWindowRoutine, Vesa::kBiosSegment}));
  EXPECT_EQ(word_at(&buffer[18]), 640);
  EXPECT_EQ(word_at(&buffer[20]), 480);
  EXPECT_EQ(buffer[25], 8);
}

TEST_P(VesaTest, OtherModesFailAndLeaveTheBufferAlone) {
  buffer.fill(0xAA);
  EXPECT_EQ(mode_info(0x103), 0x014F);
  EXPECT_EQ(buffer[4], 0xAA);
}

TEST_P(VesaTest, WindowAtPositionOf64KbShowsPageOne) {
  mode_info(0x101);
  // Position 1 at 64 KB granularity, 16 at 4 KB; both start at byte 65536.
  u16 position = u16(64 / GetParam());
  EXPECT_EQ(set_window(position).ax, 0x004F);
  EXPECT_EQ(pc.far_ptr({0, 0xA000}, 65536), pc.vga.memory().data() + 65536);
  set_window(0);
  EXPECT_EQ(pc.far_ptr({0, 0xA000}, 65536), pc.vga.memory().data());
}

TEST_P(VesaTest, GetReturnsThePosition) {
  mode_info(0x101);
  set_window(u16(64 / GetParam()));
  Regs r;
  r.ax = 0x4F05;
  // BH 1 asks for the position, returned in DX.
  r.bx = 0x0100;
  pc.int10(r);
  EXPECT_EQ(r.ax, 0x004F);
  EXPECT_EQ(r.dx, 64 / GetParam());
}

TEST_P(VesaTest, WindowBDoesNotExist) {
  mode_info(0x101);
  set_window(1);
  Regs r;
  r.ax = 0x4F05;
  r.bx = 0x0001;
  r.dx = 0;
  pc.call_far(window_routine(), r);
  EXPECT_EQ(r.ax, 0x014F);
  // Still 1, so the failed call with DX 0 moved nothing.
  EXPECT_EQ(pc.vesa.window_position(), 1);
}

TEST_P(VesaTest, ModeSetPutsTheWindowBackAtZero) {
  mode_info(0x101);
  set_window(u16(64 / GetParam()));
  Regs r;
  r.ax = 0x0013;
  pc.int10(r);
  EXPECT_EQ(pc.vesa.window_position(), 0);
}

TEST_P(VesaTest, WindowPastDisplayMemoryIsAnAccessError) {
  mode_info(0x101);
  // Position 4 or 64, where the window starts at 256 KB, so even one byte is out of reach.
  set_window(u16(256 / GetParam()));
  EXPECT_THROW(pc.far_ptr({0, 0xA000}, 1), pc::ProgramFault);
}

INSTANTIATE_TEST_SUITE_P(Granularity, VesaTest, ::testing::Values(64, 4),
                         [](const auto& info) { return std::to_string(info.param) + "KB"; });

}  // namespace
}  // namespace pc
