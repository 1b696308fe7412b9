#include "host/common/screens/text_screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace host {
namespace {

class TextScreenTest : public ::testing::Test {
 protected:
  void put(int column, int row, std::uint8_t character, std::uint8_t attribute) {
    text.bytes()[(row * 80 + column) * 2] = character;
    text.bytes()[(row * 80 + column) * 2 + 1] = attribute;
  }
  // The pixel in the middle of a cell of the full block.
  std::uint32_t middle_of(int column, int row) const {
    return pixels[(row * 16 + 8) * 640 + column * 8 + 4];
  }

  const ConsoleFont& font = builtin_console_font();
  pc::TextMemory text;
  std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(640 * 400);
};

TEST_F(TextScreenTest, BrightIsBrighterThanNormalAndBothShowOnTheDarkTube) {
  ASSERT_EQ(text_screen_size(font), (Size{640, 400}));
  put(0, 0, 0xDB, 0x07);
  put(79, 24, 0xDB, 0x0F);
  put(1, 0, 0xDB, 0x00);
  put(2, 0, 0xDB, 0x70);
  put(3, 0, ' ', 0x70);
  for (Phosphor p : {Phosphor::green, Phosphor::amber, Phosphor::white}) {
    SCOPED_TRACE(int(p));
    paint_text_screen(text, font, p, kArgb8888, pixels);
    std::uint32_t dark = middle_of(40, 12);
    std::uint32_t normal = middle_of(0, 0);
    std::uint32_t bright = middle_of(79, 24);
    EXPECT_NE(normal, dark);
    EXPECT_NE(bright, normal);
    auto level = [](std::uint32_t c) { return (c >> 16 & 0xFF) + (c >> 8 & 0xFF) + (c & 0xFF); };
    EXPECT_GT(level(bright), level(normal));
    EXPECT_EQ(middle_of(1, 0), dark);  // attribute 00h shows nothing
    EXPECT_EQ(middle_of(2, 0), dark);  // reverse: the glyph dark on a lit cell
    EXPECT_EQ(middle_of(3, 0), normal);
  }
}

// The page's canvas takes bytes red, green, blue, alpha: the same picture in the other order.
TEST_F(TextScreenTest, TheCanvasFormatHoldsTheSameColours) {
  put(0, 0, 0xDB, 0x07);
  put(1, 0, 'A', 0x0F);
  put(2, 0, 'B', 0x70);
  paint_text_screen(text, font, Phosphor::amber, kArgb8888, pixels);
  std::vector<std::uint32_t> canvas(pixels.size());
  paint_text_screen(text, font, Phosphor::amber, kRgbaBytes, canvas);
  for (std::size_t i = 0; i < 640 * 16; ++i) {
    std::uint32_t argb = pixels[i];
    std::uint32_t abgr = (argb & 0xFF00FF00) | (argb >> 16 & 0xFF) | (argb & 0xFF) << 16;
    ASSERT_EQ(canvas[i], abgr) << i;
  }
}

// The page's picture: the phosphor's tones by index, coloured where it is shown.
TEST_F(TextScreenTest, TheTonesColouredAreThePicture) {
  put(0, 0, 0xDB, 0x07);
  put(1, 0, 'A', 0x0F);
  put(2, 0, 'B', 0x70);
  put(3, 0, 'C', 0x00);
  std::vector<std::uint8_t> tones(pixels.size());
  paint_text_tones(text, font, tones);
  for (Phosphor p : {Phosphor::green, Phosphor::amber, Phosphor::white}) {
    SCOPED_TRACE(int(p));
    paint_text_screen(text, font, p, kArgb8888, pixels);
    std::array<Rgb, kTones> colours = phosphor_tones(p);
    for (std::size_t i = 0; i < 640 * 16; ++i) {
      ASSERT_LT(tones[i], kTones) << i;
      ASSERT_EQ(pixel_of(colours[tones[i]], kArgb8888), pixels[i]) << i;
    }
  }
}

}  // namespace
}  // namespace host
