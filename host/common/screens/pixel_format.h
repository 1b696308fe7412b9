#pragma once
// 32-bit pixels in the order a host's picture wants them: the window's textures take
// ARGB8888 words; a web page's canvas takes the bytes red, green, blue, alpha, which a
// little-endian word holds as ABGR.

#include <cstdint>

namespace host {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

struct PixelFormat {
  int red_shift;
  int green_shift;
  int blue_shift;
  int alpha_shift;
};

inline constexpr PixelFormat kArgb8888{16, 8, 0, 24};
inline constexpr PixelFormat kRgbaBytes{0, 8, 16, 24};

// The colour as an opaque pixel.
constexpr std::uint32_t pixel_of(Rgb c, PixelFormat f) {
  return std::uint32_t(0xFF) << f.alpha_shift | std::uint32_t(c.red) << f.red_shift |
         std::uint32_t(c.green) << f.green_shift | std::uint32_t(c.blue) << f.blue_shift;
}

}  // namespace host
