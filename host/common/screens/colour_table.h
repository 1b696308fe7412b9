#pragma once
// The colour table as 32-bit pixels of one format, converted again only when the emulated DAC
// has changed since the last look.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "host/common/screens/pixel_format.h"
#include "pc/dac.h"

namespace host {

Rgb rgb_of(const pc::Dac::Entry& entry);

class ColourTable {
 public:
  explicit ColourTable(PixelFormat format) : format_(format) {}

  const std::array<std::uint32_t, 256>& colours(const pc::Dac& dac);

 private:
  PixelFormat format_;
  std::array<std::uint32_t, 256> colours_{};
  std::optional<std::uint32_t> generation_;
};

// The game screen (one palette index a pixel) as 32-bit pixels.
void paint_game_screen(std::span<const std::uint8_t, 64000> screen,
                       const std::array<std::uint32_t, 256>& colours,
                       std::span<std::uint32_t, 64000> pixels);

}  // namespace host
