/*
 * Reads the sheet of each set in the catalogue, cuts it, and flattens the sets into one list of
 * sprites. Each sprite points into its sheet's pixels without owning them, so the sheets must live
 * as long as the sprites are used.
 */
#include "bench/sprite_sheets.h"

#include <algorithm>

namespace bench {

namespace {

// Columns a sprite may take beyond its cell's width.
constexpr int kOverhang = 3;

SheetSprite sheet_sprite(const spritec::SpriteSet& set, const spritec::IndexedImage& sheet,
                         const spritec::SpriteCell& cell, spritec::CutSprite cut) {
  int left = cell.column * set.pitch_x;
  int top = cell.row * set.pitch_y;
  // The overhang stops at the next cell and at the sheet's edge: pitch 24 and cell width 20 give
  // 23, or 21 where only 21 columns are left.
  int width = std::min({set.pitch_x, sheet.width - left, set.cell_width + kOverhang});
  return {cut.name,           sheet.pixels.data() + std::size_t(top) * sheet.width + left,
          sheet.width,        width,
          set.cell_height,    set.rows,
          std::move(cut.rows)};
}

}  // namespace

SpriteSheets load_sprite_sheets(const std::filesystem::path& catalogue,
                                const std::filesystem::path& sheet_dir) {
  SpriteSheets out;
  for (const spritec::SpriteSet& set : spritec::read_catalogue(catalogue).sets) {
    // A deque leaves its earlier elements in place as it grows, so this reference and the sprites'
    // pointers stay good.
    const spritec::IndexedImage& sheet =
        out.sheets.emplace_back(spritec::read_indexed_png(sheet_dir / (set.name + ".png")));
    std::vector<spritec::CutSprite> cut = spritec::cut_set(set, sheet);
    // Cuts and cells are paired by index, so cut_set must keep the set's order.
    for (std::size_t i = 0; i < cut.size(); ++i)
      out.sprites.push_back(sheet_sprite(set, sheet, set.sprites[i], std::move(cut[i])));
  }
  return out;
}

SpriteSheets load_project_sheets() {
  std::filesystem::path source = ZORBAN_BENCH_SOURCE_DIR;
  return load_sprite_sheets(source / "tools/art/catalogue.json", source / "assets/sprites");
}

}  // namespace bench
