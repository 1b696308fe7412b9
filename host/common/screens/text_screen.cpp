/*
 * Paints the text cells as glyphs in three shades of one phosphor. The shades are packed into the
 * caller's format once, each cell's attribute picks ink and paper from them, and the glyph painter
 * fills the cell. The pixels must have the size that text_screen_size gives for the same font,
 * since every cell's position is computed from it.
 */
#include "host/common/screens/text_screen.h"

namespace host {

namespace {

struct Tube {
  Rgb dark;
  Rgb normal;
  Rgb bright;
};

// clang-format off
//                         dark                normal              bright
constexpr Tube kGreen  = {{0x04, 0x0A, 0x04}, {0x2A, 0xB4, 0x3C}, {0x66, 0xFF, 0x7A}};
constexpr Tube kAmber  = {{0x0A, 0x06, 0x02}, {0xC0, 0x7E, 0x00}, {0xFF, 0xBC, 0x30}};
constexpr Tube kWhite  = {{0x08, 0x08, 0x08}, {0xB0, 0xB0, 0xB0}, {0xFF, 0xFF, 0xFF}};
// clang-format on

const Tube& tube_of(Phosphor p) {
  switch (p) {
    case Phosphor::amber:
      return kAmber;
    case Phosphor::white:
      return kWhite;
    case Phosphor::green:
      break;
  }
  return kGreen;
}

}  // namespace

Size text_screen_size(const ConsoleFont& font) {
  return {pc::TextMemory::kColumns * kGlyphWidth, pc::TextMemory::kRows * font.height};
}

void paint_text_screen(const pc::TextMemory& text, const ConsoleFont& font, Phosphor phosphor,
                       PixelFormat format, std::span<std::uint32_t> pixels) {
  const Tube& tube = tube_of(phosphor);
  const std::uint32_t dark = pixel_of(tube.dark, format);
  const std::uint32_t normal = pixel_of(tube.normal, format);
  const std::uint32_t bright = pixel_of(tube.bright, format);
  const int stride = pc::TextMemory::kColumns * kGlyphWidth;
  for (int row = 0; row < pc::TextMemory::kRows; ++row) {
    for (int column = 0; column < pc::TextMemory::kColumns; ++column) {
      std::uint8_t character = text.character(column, row);
      std::uint8_t attribute = text.attribute(column, row);
      std::uint32_t ink = (attribute & 0x08) ? bright : normal;
      std::uint32_t paper = dark;
      // The mask drops bits 3 and 7, so 0x78 and 0xF0 reverse just as 0x70 does, and bright has no
      // effect there.
      if ((attribute & 0x77) == 0x70) {
        ink = dark;
        paper = normal;
      } else if ((attribute & 0x77) == 0x00) {
        // Ink equal to paper blanks the cell while still painting over its earlier pixels; 0x08
        // and 0x80 come here too.
        ink = dark;
      }
      paint_glyph(font, character, ink, paper,
                  pixels.data() + row * font.height * stride + column * kGlyphWidth, stride);
    }
  }
}

}  // namespace host
