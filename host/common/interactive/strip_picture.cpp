#include "host/common/interactive/strip_picture.h"

namespace host {

namespace {

constexpr int kGlyphWidth = 8;

}  // namespace

Size strip_picture_size(const ConsoleFont& font) {
  return {kStripColumns * kGlyphWidth, kStripLines * font.height};
}

void paint_strip(const StripLines& lines, const ConsoleFont& font, PixelFormat format,
                 std::span<std::uint32_t> pixels) {
  const std::uint32_t ink = pixel_of(kStripInk, format);
  const std::uint32_t paper = pixel_of(kStripPaper, format);
  const int stride = kStripColumns * kGlyphWidth;
  for (int row = 0; row < kStripLines; ++row) {
    const std::string& line = lines[row];
    for (int column = 0; column < kStripColumns; ++column) {
      char c = column < int(line.size()) ? line[column] : ' ';
      paint_glyph(font, std::uint8_t(c), ink, paper,
                  pixels.data() + row * font.height * stride + column * kGlyphWidth, stride);
    }
  }
}

int strip_lines_used(const StripLines& lines) {
  int used = 0;
  for (int i = 0; i < kStripLines; ++i) {
    if (!lines[i].empty()) used = i + 1;
  }
  return used;
}

}  // namespace host
