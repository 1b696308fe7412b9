#pragma once
// Writes the generated C++ of the compiled sprites: the sprite numbers, one routine a sprite
// spread over several units, the table of routines with names and set ranges, the palettes.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/spritec/sprite_cutter.h"

namespace spritec {

struct CutSet {
  std::string name;
  std::vector<CutSprite> sprites;
};

struct Palette {
  std::string name;
  std::array<std::uint8_t, 768> bytes{};
};

// Pads the sheet's palette with black to 256 entries.
Palette palette_of(const std::string& name, const IndexedImage& sheet);

// Writes sprite_numbers.h, sprite_table.cpp, palettes.h, and sprite_routines_<k>.cpp and
// sprite_routines_wide_<k>.cpp (the form with 256-bit stores) for k below units into
// directory, each through a temporary file so none is left half-written.
void write_generated(const std::filesystem::path& directory, const std::vector<CutSet>& sets,
                     const std::vector<Palette>& palettes, int units);

}  // namespace spritec
