/*
 * Turns a text screen's characters and attributes into 32-bit pixels in one of three monochrome
 * tube palettes. The caller sizes its buffer from text_screen_size, and paint_text_screen then
 * fills that whole area cell by cell with no bounds check of its own, so both must be given the
 * same font.
 */
#include "host/sdl/text_screen.h"

namespace host::sdl {

namespace {

struct Tube {
  std::uint32_t dark;
  std::uint32_t normal;
  std::uint32_t bright;
};

// clang-format off
//                         dark        normal      bright
constexpr Tube kGreen  = {0xFF040A04, 0xFF2AB43C, 0xFF66FF7A};
constexpr Tube kAmber  = {0xFF0A0602, 0xFFC07E00, 0xFFFFBC30};
constexpr Tube kWhite  = {0xFF080808, 0xFFB0B0B0, 0xFFFFFFFF};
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

constexpr int kCellWidth = 8;

}  // namespace

Size text_screen_size(const ConsoleFont& font) {
  return {pc::TextMemory::kColumns * kCellWidth, pc::TextMemory::kRows * font.height};
}

void paint_text_screen(const pc::TextMemory& text, const ConsoleFont& font, Phosphor phosphor,
                       std::span<std::uint32_t> pixels) {
  const Tube& tube = tube_of(phosphor);
  const int stride = pc::TextMemory::kColumns * kCellWidth;
  for (int row = 0; row < pc::TextMemory::kRows; ++row) {
    for (int column = 0; column < pc::TextMemory::kColumns; ++column) {
      std::uint8_t character = text.character(column, row);
      std::uint8_t attribute = text.attribute(column, row);
      std::uint32_t lit = (attribute & 0x08) ? tube.bright : tube.normal;
      std::uint32_t ink = lit;
      std::uint32_t paper = tube.dark;
      // The mask 0x77 leaves out the brightness bit 0x08 and bit 0x80, so 0x70 and 0x78 are both
      // reverse video, while 0x00 and 0x08 hide the character by drawing it in the background
      // colour.
      if ((attribute & 0x77) == 0x70) {
        ink = tube.dark;
        paper = tube.normal;
      } else if ((attribute & 0x77) == 0x00) {
        ink = tube.dark;
      }
      std::uint32_t* cell = pixels.data() + row * font.height * stride + column * kCellWidth;
      for (int y = 0; y < font.height; ++y) {
        std::uint8_t bits = font.row(character, y);
        // Bit 7 is the leftmost pixel: a row of 0xC0 lights x = 0 and x = 1.
        for (int x = 0; x < kCellWidth; ++x) {
          cell[y * stride + x] = (bits & (0x80 >> x)) ? ink : paper;
        }
      }
    }
  }
}

}  // namespace host::sdl
