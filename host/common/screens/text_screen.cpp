/*
 * Draws the text memory cell by cell into a buffer the caller has sized with text_screen_size. One
 * template does the walk for both public painters: it takes ink and paper from a three-entry table
 * indexed by Tone, so the table handed in decides whether the output is 32-bit colours or bare
 * tone numbers. The colours are converted to the pixel format once a call, before the walk begins.
 */
#include "host/common/screens/text_screen.h"

namespace host {

namespace {

// These values index the tone tables and are also what paint_text_tones writes, so their order
// must match the columns of the tubes below.
enum Tone : std::uint8_t { kDark, kNormal, kBright };

using Tube = std::array<Rgb, kTones>;

// clang-format off
//                          dark                normal              bright
constexpr Tube kGreen  = {{{0x04, 0x0A, 0x04}, {0x2A, 0xB4, 0x3C}, {0x66, 0xFF, 0x7A}}};
constexpr Tube kAmber  = {{{0x0A, 0x06, 0x02}, {0xC0, 0x7E, 0x00}, {0xFF, 0xBC, 0x30}}};
constexpr Tube kWhite  = {{{0x08, 0x08, 0x08}, {0xB0, 0xB0, 0xB0}, {0xFF, 0xFF, 0xFF}}};
// clang-format on

// `tones` holds the pixels of the dark tube, a normal glyph and a bright one.
template <class Pixel>
void paint_cells(const pc::TextMemory& text, const ConsoleFont& font,
                 const std::array<Pixel, kTones>& tones, Pixel* pixels) {
  const int stride = pc::TextMemory::kColumns * kGlyphWidth;
  for (int row = 0; row < pc::TextMemory::kRows; ++row) {
    for (int column = 0; column < pc::TextMemory::kColumns; ++column) {
      std::uint8_t character = text.character(column, row);
      std::uint8_t attribute = text.attribute(column, row);
      Pixel ink = tones[(attribute & 0x08) ? kBright : kNormal];
      Pixel paper = tones[kDark];
      // The mask drops bit 3 and bit 7, so bright or blinking reverse counts as reverse too: F8h &
      // 77h is 70h. Reverse overrides the bright ink chosen above.
      if ((attribute & 0x77) == 0x70) {
        ink = tones[kDark];
        paper = tones[kNormal];
      } else if ((attribute & 0x77) == 0x00) {
        // Ink equal to paper hides the glyph, and attribute 08h is hidden as well. The cell still
        // goes to paint_glyph.
        ink = tones[kDark];
      }
      // The cell's top left pixel: with a 16-line font and a stride of 640, column 2 of row 1
      // starts at 1 * 16 * 640 + 2 * 8 = 10256.
      paint_glyph(font, character, ink, paper,
                  pixels + row * font.height * stride + column * kGlyphWidth, stride);
    }
  }
}

}  // namespace

Size text_screen_size(const ConsoleFont& font) {
  return {pc::TextMemory::kColumns * kGlyphWidth, pc::TextMemory::kRows * font.height};
}

std::array<Rgb, kTones> phosphor_tones(Phosphor phosphor) {
  switch (phosphor) {
    case Phosphor::amber:
      return kAmber;
    case Phosphor::white:
      return kWhite;
    case Phosphor::green:
      break;
  }
  // Green leaves the switch to end here, so a value outside the enumeration also gets a tube.
  return kGreen;
}

void paint_text_screen(const pc::TextMemory& text, const ConsoleFont& font, Phosphor phosphor,
                       PixelFormat format, std::span<std::uint32_t> pixels) {
  std::array<std::uint32_t, kTones> colours;
  Tube tube = phosphor_tones(phosphor);
  for (int i = 0; i < kTones; ++i) colours[i] = pixel_of(tube[i], format);
  paint_cells(text, font, colours, pixels.data());
}

void paint_text_tones(const pc::TextMemory& text, const ConsoleFont& font,
                      std::span<std::uint8_t> tones) {
  // Each tone stands for itself in the table, so the pixels written are indices into
  // phosphor_tones.
  paint_cells<std::uint8_t>(text, font, {kDark, kNormal, kBright}, tones.data());
}

}  // namespace host
