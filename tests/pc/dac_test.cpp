/*
 * Drives the colour table through the PC's ports and compares what lands in its entries. A test
 * picks an entry through an index port, then sends or reads data bytes; entry and component move
 * on by themselves, so the order of port accesses decides where each byte goes.
 */
#include "pc/pc.h"

#include <gtest/gtest.h>

#include "pc/ports.h"

namespace pc {
namespace {

class DacTest : public ::testing::Test {
 protected:
  void write_rgb(u8 r, u8 g, u8 b) {
    pc.out8(port::kDacData, r);
    pc.out8(port::kDacData, g);
    pc.out8(port::kDacData, b);
  }
  Pc pc;
};

// Nine bytes from 0xFE fill 0xFE, 0xFF and 0x00; entry 0x01 stays at its default.
TEST_F(DacTest, IndexMovesOnAfterThreeComponentsAndWrapsAfter255) {
  pc.out8(port::kDacWriteIndex, 0xFE);
  write_rgb(1, 2, 3);
  write_rgb(4, 5, 6);
  write_rgb(7, 8, 9);
  EXPECT_EQ(pc.dac.entries()[0xFE], (Dac::Entry{1, 2, 3}));
  EXPECT_EQ(pc.dac.entries()[0xFF], (Dac::Entry{4, 5, 6}));
  EXPECT_EQ(pc.dac.entries()[0x00], (Dac::Entry{7, 8, 9}));
  EXPECT_EQ(pc.dac.entries()[0x01], (Dac::Entry{}));
}

TEST_F(DacTest, KeepsOnlySixBitsOfEachComponent) {
  pc.out8(port::kDacWriteIndex, 5);
  write_rgb(0xFF, 0x80, 0x43);
  EXPECT_EQ(pc.dac.entries()[5], (Dac::Entry{0x3F, 0x00, 0x03}));
}

// Two bytes leave the component at blue; without the reset, 20 would land there and 21 in entry
// 10.
TEST_F(DacTest, WritingTheIndexStartsAtRedAgain) {
  pc.out8(port::kDacWriteIndex, 9);
  pc.out8(port::kDacData, 10);
  pc.out8(port::kDacData, 11);
  pc.out8(port::kDacWriteIndex, 9);
  write_rgb(20, 21, 22);
  EXPECT_EQ(pc.dac.entries()[9], (Dac::Entry{20, 21, 22}));
  EXPECT_EQ(pc.dac.entries()[10], (Dac::Entry{}));
}

TEST_F(DacTest, ReadsBackThroughTheReadIndex) {
  pc.out8(port::kDacWriteIndex, 0xFF);
  write_rgb(1, 2, 3);
  write_rgb(4, 5, 6);
  pc.out8(port::kDacReadIndex, 0xFF);
  u8 read[6];
  for (u8& v : read) v = pc.in8(port::kDacData);
  EXPECT_EQ(std::vector<u8>(read, read + 6), (std::vector<u8>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace pc
