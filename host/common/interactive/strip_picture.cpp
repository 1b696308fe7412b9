/*
 * Paints each line of the strip as a row of glyphs, in an ink mixed beforehand from that line's
 * brightness. paint_strip() writes the layout strip_picture_size() measures, so the buffer must be
 * made for the same font.
 */
#include "host/common/interactive/strip_picture.h"

namespace host {

namespace {

// The subtraction is done in int, so an ink darker than the paper works too. Paper 0x18 and ink
// 0xD0 at 50 percent give 24 + 184 * 50 / 100 = 116.
std::uint8_t between(std::uint8_t paper, std::uint8_t ink, int percent) {
  return std::uint8_t(paper + (ink - paper) * percent / 100);
}

}  // namespace

Size strip_picture_size(const ConsoleFont& font) {
  return {kStripColumns * kGlyphWidth, kStripLines * font.height};
}

void paint_strip(const Strip& strip, const ConsoleFont& font, PixelFormat format,
                 std::span<std::uint32_t> pixels) {
  const std::uint32_t paper = pixel_of(kStripPaper, format);
  const int stride = kStripColumns * kGlyphWidth;
  for (int row = 0; row < kStripLines; ++row) {
    const std::string& line = strip.lines[row];
    int percent = strip.percent[row];
    const std::uint32_t ink = pixel_of({between(kStripPaper.red, kStripInk.red, percent),
                                        between(kStripPaper.green, kStripInk.green, percent),
                                        between(kStripPaper.blue, kStripInk.blue, percent)},
                                       format);
    for (int column = 0; column < kStripColumns; ++column) {
      // Short lines are filled with spaces, so each cell is painted.
      char c = column < int(line.size()) ? line[column] : ' ';
      paint_glyph(font, std::uint8_t(c), ink, paper,
                  pixels.data() + row * font.height * stride + column * kGlyphWidth, stride);
    }
  }
}

int strip_lines_used(const StripLines& lines) {
  int used = 0;
  for (int i = 0; i < kStripLines; ++i) {
    // An empty line between two full ones still counts.
    if (!lines[i].empty()) used = i + 1;
  }
  return used;
}

}  // namespace host
