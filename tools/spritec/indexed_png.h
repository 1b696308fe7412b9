#pragma once
// Indexed-colour PNG sheets: one palette index a pixel, and the sheet's own palette.

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace spritec {

struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // row by row
  std::vector<std::array<std::uint8_t, 3>> palette;

  std::uint8_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

// Throws std::runtime_error naming the file when it is missing, damaged or not indexed.
IndexedImage read_indexed_png(const std::filesystem::path& path);

}  // namespace spritec
