/*
 * Packs the emulated DAC's 256 entries into pixels of the chosen format and paints a screen by
 * looking each byte up in that table.
 */
#include "host/common/screens/colour_table.h"

#include "host/common/screens/dac_colour.h"

namespace host {

Rgb rgb_of(const pc::Dac::Entry& entry) {
  return {dac_to_8bit(entry.red), dac_to_8bit(entry.green), dac_to_8bit(entry.blue)};
}

const std::array<std::uint32_t, 256>& ColourTable::colours(const pc::Dac& dac) {
  // An empty generation_ compares unequal to every number, so the first call fills the table.
  if (generation_ != dac.generation()) {
    for (int i = 0; i < 256; ++i) colours_[i] = pixel_of(rgb_of(dac.entries()[i]), format_);
    generation_ = dac.generation();
  }
  return colours_;
}

void paint_game_screen(std::span<const std::uint8_t, 64000> screen,
                       const std::array<std::uint32_t, 256>& colours,
                       std::span<std::uint32_t, 64000> pixels) {
  for (std::size_t i = 0; i < screen.size(); ++i) pixels[i] = colours[screen[i]];
}

}  // namespace host
