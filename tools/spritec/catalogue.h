#pragma once
// The sprite catalogue: which sets exist, how their sheets are cut, and which cells hold a
// sprite. Sets and sprites keep the catalogue's order, which gives the sprite numbers.

#include <filesystem>
#include <string>
#include <vector>

namespace spritec {

struct SpriteCell {
  std::string name;
  int column = 0;
  int row = 0;
};

struct SpriteSet {
  std::string name;
  int cell_width = 0;  // pixels past it, up to the pitch, are overhang of the same sprite
  int cell_height = 0;
  int pitch_x = 0;  // distance between cells on the sheet
  int pitch_y = 0;
  int rows = 0;         // H: the rows each compiled sprite tests
  std::string palette;  // name of the palette taken from the sheet; empty for none
  std::vector<SpriteCell> sprites;
};

struct Catalogue {
  std::vector<SpriteSet> sets;
};

// Throws std::runtime_error naming the file and the entry that is wrong.
Catalogue read_catalogue(const std::filesystem::path& path);

}  // namespace spritec
