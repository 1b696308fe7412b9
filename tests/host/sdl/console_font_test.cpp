/*
 * Checks load_console_font from both sides. The font at ZORBAN_CONSOLE_FONT must load and give
 * known rows for a few glyphs, and each malformed or missing file must raise a runtime_error, with
 * the path in its message for the malformed ones.
 */
#include "host/sdl/console_font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tests/temp_dir.h"

namespace host::sdl {
namespace {

TEST(ConsoleFont, TheInstalledFontHasCodePage437Glyphs) {
  ConsoleFont font = load_console_font(ZORBAN_CONSOLE_FONT);
  // Asserted, so that no row is read below unless all 256 x 16 = 4096 bytes are there.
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
  // 0x3F is 00111111, a line from the third pixel to the right edge; 0x36 below is 00110110, the
  // two uprights.
  EXPECT_EQ(font.row(0xC9, 5), 0x3F);  // double-line top-left corner
  EXPECT_EQ(font.row(0xC9, 15), 0x36);
}

TEST(ConsoleFont, ABadFileIsAnErrorNamingIt) {
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
  };
  std::vector<unsigned char> truncated = {0x36, 0x04, 0x00, 0x10};
  // Four header bytes, then 100 of the 4096 that 256 glyphs of 16 rows need.
  truncated.resize(4 + 100);
  const Case cases[] = {
      {"empty", {}},
      {"not a font", {'h', 'e', 'l', 'l', 'o', '!'}},
      {"512 glyphs", {0x36, 0x04, 0x01, 0x10}},
      {"no rows", {0x36, 0x04, 0x00, 0x00}},
      {"truncated", truncated},
  };
  testing_support::TempDir dir;
  auto path = dir.path() / "font.psf";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // load.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
    try {
      load_console_font(path.string());
      ADD_FAILURE() << "loaded";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(path.string()), std::string::npos) << e.what();
    }
  }
  std::filesystem::remove(path);
  EXPECT_THROW(load_console_font(path.string()), std::runtime_error);
}

}  // namespace
}  // namespace host::sdl
