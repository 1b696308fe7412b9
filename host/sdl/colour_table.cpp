/*
 * Keeps the PC's 256 colours ready as opaque ARGB pixels and paints a screen of colour indices
 * through them.
 */
#include "host/sdl/colour_table.h"

#include "host/common/dac_colour.h"

namespace host::sdl {

std::uint32_t argb_of(const pc::Dac::Entry& entry) {
  // Components that scale to 0x12, 0x34 and 0x56 give 0xFF123456.
  return 0xFF000000u | std::uint32_t(dac_to_8bit(entry.red)) << 16 |
         std::uint32_t(dac_to_8bit(entry.green)) << 8 | dac_to_8bit(entry.blue);
}

const std::array<std::uint32_t, 256>& ColourTable::colours(const pc::Dac& dac) {
  // Rebuilds the table only when the DAC's generation has moved on since the last build.
  if (generation_ != dac.generation()) {
    for (int i = 0; i < 256; ++i) colours_[i] = argb_of(dac.entries()[i]);
    generation_ = dac.generation();
  }
  return colours_;
}

void paint_game_screen(std::span<const std::uint8_t, 64000> screen,
                       const std::array<std::uint32_t, 256>& colours,
                       std::span<std::uint32_t, 64000> pixels) {
  for (std::size_t i = 0; i < screen.size(); ++i) pixels[i] = colours[screen[i]];
}

}  // namespace host::sdl
