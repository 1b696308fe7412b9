/*
 * Checks the built-in console font and the parser for font files. Glyphs are stored one after
 * another, a byte for each row, and looked up by character and row. Bad files must raise an error
 * that names the file.
 */
#include "host/common/screens/console_font.h"

#include <gtest/gtest.h>

#include <vector>

namespace host {
namespace {

TEST(ConsoleFont, TheBuiltInFontHasCodePage437Glyphs) {
  const ConsoleFont& font = builtin_console_font();
  ASSERT_EQ(font.height, 16);
  ASSERT_EQ(font.rows.size(), 256u * 16);
  for (int y = 0; y < 16; ++y) {
    SCOPED_TRACE(y);
    EXPECT_EQ(font.row(0xDB, y), 0xFF);  // full block
    EXPECT_EQ(font.row(0x00, y), 0x00);
    EXPECT_EQ(font.row(' ', y), 0x00);
  }
  // Glyphs in code page 437 order, bit 7 the leftmost pixel.
  EXPECT_EQ(font.row('A', 7), 0xFE);
  EXPECT_EQ(font.row(0xC4, 7), 0xFF);  // horizontal line
  EXPECT_EQ(font.row(0xC9, 5), 0x3F);  // double-line top-left corner
  EXPECT_EQ(font.row(0xC9, 15), 0x36);
}

TEST(ConsoleFont, ABadFileIsAnErrorNamingIt) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  // One byte short of the four-byte header and 256 glyphs of 16 rows, to test the exact limit.
  std::vector<std::uint8_t> truncated = {0x36, 0x04, 0x00, 0x10};
  truncated.resize(4 + 256 * 16 - 1);
  const Case cases[] = {
      {"empty", {}},
      {"not a font", {'h', 'e', 'l', 'l', 'o', '!'}},
      {"512 glyphs", {0x36, 0x04, 0x01, 0x10}},
      {"no rows", {0x36, 0x04, 0x00, 0x00}},
      {"truncated", truncated},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      parse_console_font(c.bytes, "font.psf");
      ADD_FAILURE() << "parsed";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("font.psf"), std::string::npos) << e.what();
    }
  }
}

// With two rows a glyph, row y of glyph g is byte 2g + y after the header: glyph 1, row 1 gives 3,
// and glyph 255, row 1 gives 511, cut to 0xFF. The trailing byte must not enter the rows.
TEST(ConsoleFont, AWholeFileGivesItsGlyphsAfterTheHeader) {
  std::vector<std::uint8_t> file = {0x36, 0x04, 0x00, 0x02};
  for (int i = 0; i < 512; ++i) file.push_back(std::uint8_t(i));
  file.push_back(0xAA);  // a Unicode table may follow the glyphs
  ConsoleFont font = parse_console_font(file, "font.psf");
  EXPECT_EQ(font.height, 2);
  EXPECT_EQ(font.row(0, 0), 0);
  EXPECT_EQ(font.row(1, 1), 3);
  EXPECT_EQ(font.row(255, 1), 0xFF);
  EXPECT_EQ(font.rows.size(), 512u);
}

}  // namespace
}  // namespace host
