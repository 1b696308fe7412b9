#include "host/dumps/dumps.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>

namespace host {
namespace {

TEST(TextDump, CodePage437AsUtf8WithNulAsSpace) {
  pc::Pc pc;
  auto bytes = pc.text.bytes();
  const std::uint8_t row0[] = {'O', 'k', 0x00, 0xC9, 0xCD, 0xBB, 0xB1, 0x01, 0x82};
  for (size_t i = 0; i < sizeof row0; ++i) bytes[i * 2] = row0[i];
  bytes[(24 * 80 + 79) * 2] = 0xDB;
  std::string text = text_utf8(pc);

  std::istringstream in(text);
  std::string first;
  std::getline(in, first);
  EXPECT_EQ(first.substr(0, 20), "Ok \u2554\u2550\u2557\u2592\u263A\u00E9");
  int lines = 1;
  for (std::string line; std::getline(in, line);) {
    ++lines;
    if (lines == 25) {
      EXPECT_EQ(line, std::string(79, ' ') + "\u2588");
    }
  }
  EXPECT_EQ(lines, 25);
  EXPECT_EQ(text.back(), '\n');
}

TEST(ScreenDumps, ShowThePageOnView) {
  pc::Pc pc;
  pc.vga.memory()[65536 + 5] = 9;
  pc.out16(0x3D4, 0x400C);
  std::string raw = screen_raw(pc);
  ASSERT_EQ(raw.size(), 64000u);
  EXPECT_EQ(raw[5], 9);
  std::string png = screen_png(pc);
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // IHDR width and height, big-endian.
  EXPECT_EQ(std::uint8_t(png[18]) * 256 + std::uint8_t(png[19]), 320);
  EXPECT_EQ(std::uint8_t(png[22]) * 256 + std::uint8_t(png[23]), 200);
}

}  // namespace
}  // namespace host
