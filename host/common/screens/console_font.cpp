/*
 * Turns a PSF1 file's bytes into a glyph table. The parser checks the header and length before it
 * copies anything, and the built-in font goes through the same parser once, then is shared.
 */
#include "host/common/screens/console_font.h"

#include <stdexcept>

#include "host/common/screens/console_font_file.h"

namespace host {

namespace {

constexpr std::uint8_t kMagic0 = 0x36;
constexpr std::uint8_t kMagic1 = 0x04;
constexpr std::uint8_t kMode512 = 0x01;
constexpr std::size_t kPsfHeaderBytes = 4;

}  // namespace

ConsoleFont parse_console_font(std::span<const std::uint8_t> file, const std::string& name) {
  auto fail = [&](const std::string& what) {
    return std::runtime_error("console font " + name + ": " + what);
  };
  if (file.size() < kPsfHeaderBytes) throw fail("too short");
  if (file[0] != kMagic0 || file[1] != kMagic1) throw fail("not a PSF1 font");
  if (file[2] & kMode512) throw fail("has 512 glyphs, not the 256 of code page 437");
  ConsoleFont font;
  font.height = file[3];
  if (font.height == 0) throw fail("has glyphs 0 rows high");
  std::size_t glyph_bytes = 256u * std::size_t(font.height);
  // The subtraction cannot wrap, since the size was checked against the header above. A height of
  // 16 needs 4096 bytes; bytes after the glyphs are ignored.
  if (file.size() - kPsfHeaderBytes < glyph_bytes) throw fail("ends inside its glyphs");
  font.rows.assign(file.begin() + kPsfHeaderBytes, file.begin() + kPsfHeaderBytes + glyph_bytes);
  return font;
}

const ConsoleFont& builtin_console_font() {
  // Parsed on the first call; later calls return the same object, so references to it stay valid.
  static const ConsoleFont font = parse_console_font(console_font_file(), kConsoleFontName);
  return font;
}

}  // namespace host
