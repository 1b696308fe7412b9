#pragma once
// The sprite sheets as the tests read them: every sprite's cell of palette indices, in
// sprite-number order, straight from the catalogue and the PNG files.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/spritec/catalogue.h"
#include "tools/spritec/indexed_png.h"

namespace zorban::sheets {

struct SheetCell {
  std::string set;
  std::string name;
  int rows = 0;    // H
  int width = 0;   // the cell's pitch on the sheet, overhang included
  int height = 0;  // the cell's height on the sheet
  int cell_width = 0;
  std::vector<std::uint8_t> pixels;

  std::uint8_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

inline std::string source_path(const std::string& relative) {
  return std::string(ZORBAN_SOURCE_DIR) + "/" + relative;
}

inline spritec::Catalogue sprite_catalogue() {
  return spritec::read_catalogue(source_path("tools/art/catalogue.json"));
}

inline spritec::IndexedImage sprite_sheet(const std::string& set) {
  return spritec::read_indexed_png(source_path("assets/sprites/" + set + ".png"));
}

inline std::vector<SheetCell> sheet_cells() {
  std::vector<SheetCell> cells;
  for (const spritec::SpriteSet& set : sprite_catalogue().sets) {
    spritec::IndexedImage sheet = sprite_sheet(set.name);
    for (const spritec::SpriteCell& sprite : set.sprites) {
      int left = sprite.column * set.pitch_x;
      int top = sprite.row * set.pitch_y;
      SheetCell cell{
          set.name,        sprite.name,    set.rows, std::min(set.pitch_x, sheet.width - left),
          set.cell_height, set.cell_width, {}};
      for (int y = 0; y < cell.height; ++y)
        for (int x = 0; x < cell.width; ++x) cell.pixels.push_back(sheet.at(left + x, top + y));
      cells.push_back(std::move(cell));
    }
  }
  return cells;
}

}  // namespace zorban::sheets
