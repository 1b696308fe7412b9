/*
 * Fills a fresh pc::Pc with known screen memory, attributes or colour registers, asks for one dump
 * and compares the result with what was put in. The colour tests read the PNG back through libpng,
 * so a wrong size, channel order or row shows up as a wrong pixel, which Decoded hands out by x
 * and y.
 */
#include "host/dumps/dumps.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <png.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "host/common/screens/console_font.h"
#include "host/common/screens/dac_colour.h"
#include "host/png/pictures.h"
#include "pc/ports.h"

namespace host {
namespace {

TEST(TextDump, CodePage437AsUtf8WithNulAsSpace) {
  pc::Pc pc;
  auto bytes = pc.text.bytes();
  // A text cell is two bytes, character then attribute, hence the step of 2 below.
  const std::uint8_t row0[] = {'O', 'k', 0x00, 0xC9, 0xCD, 0xBB, 0xB1, 0x01, 0x82};
  for (size_t i = 0; i < sizeof row0; ++i) bytes[i * 2] = row0[i];
  // The last cell of the 80 by 25 screen, so a row or column lost at the end would show.
  bytes[(24 * 80 + 79) * 2] = 0xDB;
  std::string text = text_utf8(pc);

  std::istringstream in(text);
  std::string first;
  std::getline(in, first);
  // These 20 bytes are 3 of ASCII, five symbols of 3 bytes each and 2 for the accented letter.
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
  // The low byte 0x0C picks the high half of the start address and 0x40 goes into it: address
  // 0x4000, at four pixels an address, is byte 65536 of the memory, where the 9 was put.
  pc.out16(pc::port::kCrtcIndex, 0x400C);
  std::string raw = screen_raw(pc);
  ASSERT_EQ(raw.size(), 64000u);
  EXPECT_EQ(raw[5], 9);
  std::string png = screen_png(pc);
  // The sizes end at byte 23, so the file must be longer than that before they are indexed.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(1, 3), "PNG");
  // IHDR width and height, big-endian.
  EXPECT_EQ(std::uint8_t(png[18]) * 256 + std::uint8_t(png[19]), 320);
  EXPECT_EQ(std::uint8_t(png[22]) * 256 + std::uint8_t(png[23]), 200);
}

struct Decoded {
  std::uint32_t width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  // There is no bounds check here, so the tests assert width and height before they ask for
  // pixels.
  std::array<std::uint8_t, 3> at(std::uint32_t x, std::uint32_t y) const {
    const std::uint8_t* p = &rgb[(std::size_t(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
};

// The file decoded by libpng into 8-bit red, green and blue.
Decoded decode_png(const std::string& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  EXPECT_NE(png_image_begin_read_from_memory(&image, file.data(), file.size()), 0);
  // The format has to be set before PNG_IMAGE_SIZE, which works out the buffer from it: three
  // bytes a pixel.
  image.format = PNG_FORMAT_RGB;
  Decoded d{image.width, image.height, std::vector<std::uint8_t>(PNG_IMAGE_SIZE(image))};
  EXPECT_NE(png_image_finish_read(&image, nullptr, d.rgb.data(), 0, nullptr), 0);
  return d;
}

void set_dac(pc::Pc& pc, std::uint8_t index, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  // One index write, then three data writes in the order red, green, blue, each from 0 to 63.
  pc.out8(pc::port::kDacWriteIndex, index);
  for (std::uint8_t c : {r, g, b}) pc.out8(pc::port::kDacData, c);
}

// Every pixel of the page on view in its colour table entry's colour, red first.
TEST(ScreenDumps, ThePngHoldsEachPixelInItsDacColour) {
  pc::Pc pc;
  set_dac(pc, 1, 63, 0, 0);
  set_dac(pc, 2, 0, 0, 63);
  set_dac(pc, 3, 10, 20, 30);
  auto memory = pc.vga.memory();
  for (std::size_t i = 0; i < 64000; ++i) memory[i] = std::uint8_t(i % 4);
  Decoded png = decode_png(screen_png(pc));
  ASSERT_EQ(png.width, 320u);
  ASSERT_EQ(png.height, 200u);
  const auto& dac = pc.dac.entries();
  for (std::uint32_t y = 0; y < 200; ++y) {
    for (std::uint32_t x = 0; x < 320; ++x) {
      const pc::Dac::Entry& e = dac[(y * 320 + x) % 4];
      std::array<std::uint8_t, 3> expected{dac_to_8bit(e.red), dac_to_8bit(e.green),
                                           dac_to_8bit(e.blue)};
      ASSERT_EQ(png.at(x, y), expected) << x << "," << y;
    }
  }
  // The loop's expected side uses dac_to_8bit too, so these fixed values pin down that 63 becomes
  // 255.
  EXPECT_EQ(png.at(1, 0), (std::array<std::uint8_t, 3>{255, 0, 0}));
  EXPECT_EQ(png.at(2, 0), (std::array<std::uint8_t, 3>{0, 0, 255}));
}

// The text screen's picture: a full block in the phosphor's ink, a bright one in its bright
// ink, the rest of the screen its dark paper.
TEST(ScreenDumps, TheTextPngHoldsThePhosphorsColours) {
  pc::Pc pc;
  const ConsoleFont& font = builtin_console_font();
  auto text = pc.text.bytes();
  std::fill(text.begin(), text.end(), std::uint8_t(0));
  for (std::size_t i = 1; i < text.size(); i += 2) text[i] = 0x07;
  text[0] = 0xDB;
  text[2] = 0xDB;
  // The odd byte is the second cell's attribute: 0x0F is bright where the other cells keep 0x07.
  text[3] = 0x0F;
  Decoded png = decode_png(text_png(pc, font, Phosphor::amber));
  ASSERT_EQ(png.width, 640u);
  ASSERT_EQ(png.height, 25u * std::uint32_t(font.height));
  using Rgb3 = std::array<std::uint8_t, 3>;
  const Rgb3 normal{0xC0, 0x7E, 0x00}, bright{0xFF, 0xBC, 0x30}, dark{0x0A, 0x06, 0x02};
  for (std::uint32_t y = 0; y < png.height; ++y) {
    for (std::uint32_t x = 0; x < png.width; ++x) {
      Rgb3 expected = y >= std::uint32_t(font.height) ? dark
                      : x < 8                         ? normal
                      : x < 16                        ? bright
                                                      : dark;
      ASSERT_EQ(png.at(x, y), expected) << x << "," << y;
    }
  }
}

}  // namespace
}  // namespace host
