/*
 * Checks the way from the DAC's six-bit entries to 32-bit pixels. Entries go in through the ports,
 * and two tables in different pixel formats read the same DAC again after a change, so colours
 * kept from an earlier call would show up as stale. The painting test uses a hand-made table and
 * no DAC.
 */
#include "host/common/screens/colour_table.h"

#include <gtest/gtest.h>

#include <cmath>

#include "host/common/screens/dac_colour.h"
#include "pc/pc.h"
#include "pc/ports.h"

namespace host {
namespace {

TEST(DacColour, EverySixBitValueRoundsToTheNearestEightBitOne) {
  for (int c = 0; c < 64; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(dac_to_8bit(std::uint8_t(c)), std::lround(c * 255.0 / 63.0));
  }
  EXPECT_EQ(dac_to_8bit(0), 0);
  EXPECT_EQ(dac_to_8bit(63), 255);
}

void set_entry(pc::Pc& pc, std::uint8_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  pc.out8(pc::port::kDacWriteIndex, index);
  pc.out8(pc::port::kDacData, r);
  pc.out8(pc::port::kDacData, g);
  pc.out8(pc::port::kDacData, b);
}

TEST(ColourTable, FollowsEveryChangeOfTheDac) {
  pc::Pc pc;
  ColourTable table(kArgb8888);
  ColourTable canvas(kRgbaBytes);
  EXPECT_EQ(table.colours(pc.dac)[7], 0xFF000000u);
  // 32 * 255 / 63 is 129.5, rounded to 130 or 82h; 63 gives FFh and 1 gives 04h. The canvas format
  // has red in the low byte, so there the entry reads 0482FF.
  set_entry(pc, 7, 63, 32, 1);
  EXPECT_EQ(table.colours(pc.dac)[7], 0xFFFF8204u);
  EXPECT_EQ(canvas.colours(pc.dac)[7], 0xFF0482FFu);
  set_entry(pc, 255, 0, 0, 63);
  EXPECT_EQ(table.colours(pc.dac)[255], 0xFF0000FFu);
  EXPECT_EQ(canvas.colours(pc.dac)[255], 0xFFFF0000u);
}

TEST(ColourTable, PaintsEachPixelThroughTheTable) {
  std::array<std::uint8_t, 64000> screen{};
  screen[0] = 1;
  screen[63999] = 2;
  std::array<std::uint32_t, 256> colours{};
  colours[1] = 0xFF112233;
  colours[2] = 0xFF445566;
  std::array<std::uint32_t, 64000> pixels{};
  paint_game_screen(screen, colours, pixels);
  EXPECT_EQ(pixels[0], 0xFF112233u);
  EXPECT_EQ(pixels[1], 0u);
  EXPECT_EQ(pixels[63999], 0xFF445566u);
}

}  // namespace
}  // namespace host
