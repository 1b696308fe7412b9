#pragma once
// The text screen's glyphs: a PSF1 console font of 256 characters, 8 pixels wide, in code page
// 437 order. The program carries console-data's default8x16, turned into data by the build
// (tools/font/embed_font.cmake).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace host {

inline constexpr int kGlyphWidth = 8;

struct ConsoleFont {
  int height = 0;
  std::vector<std::uint8_t> rows;  // 256 glyphs of `height` rows, bit 7 the leftmost pixel

  std::uint8_t row(std::uint8_t character, int y) const { return rows[character * height + y]; }
};

// Paints a glyph kGlyphWidth pixels wide and font.height tall, with its top-left pixel at
// `top_left` of a picture `stride` pixels wide, of colours or of palette indices.
template <class Pixel>
void paint_glyph(const ConsoleFont& font, std::uint8_t character, Pixel ink, Pixel paper,
                 Pixel* top_left, int stride) {
  for (int y = 0; y < font.height; ++y) {
    std::uint8_t bits = font.row(character, y);
    for (int x = 0; x < kGlyphWidth; ++x)
      top_left[y * stride + x] = (bits & (0x80 >> x)) ? ink : paper;
  }
}

// The glyphs of a PSF1 file's bytes. Throws std::runtime_error naming `name` and what is wrong
// with the file.
ConsoleFont parse_console_font(std::span<const std::uint8_t> file, const std::string& name);

// The font the build embedded.
const ConsoleFont& builtin_console_font();

}  // namespace host
