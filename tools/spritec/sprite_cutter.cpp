#include "tools/spritec/sprite_cutter.h"

#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace spritec {

namespace {

constexpr int kOverhang = 3;

struct Region {
  int left, top, width, height;
};

// The part of the sheet that belongs to cell (column, row): its pitch, clipped to the sheet.
Region cell_region(const SpriteSet& set, const IndexedImage& sheet, int column, int row) {
  int left = column * set.pitch_x;
  int top = row * set.pitch_y;
  return {left, top, std::min(set.pitch_x, sheet.width - left),
          std::min(set.pitch_y, sheet.height - top)};
}

bool has_pixels(const IndexedImage& sheet, const Region& r) {
  for (int y = r.top; y < r.top + r.height; ++y)
    for (int x = r.left; x < r.left + r.width; ++x)
      if (sheet.at(x, y) != 0) return true;
  return false;
}

std::string cell_text(const SpriteSet& set, int column, int row) {
  return set.name + " cell " + std::to_string(column) + "," + std::to_string(row);
}

CutSprite cut_cell(const SpriteSet& set, const IndexedImage& sheet, const SpriteCell& cell) {
  Region r = cell_region(set, sheet, cell.column, cell.row);
  if (r.width < set.cell_width || r.height < set.cell_height)
    throw std::runtime_error(cell_text(set, cell.column, cell.row) + " (" + cell.name +
                             ") lies off the sheet");
  int width = std::min(r.width, set.cell_width + kOverhang);
  if (has_pixels(sheet, {r.left + width, r.top, r.width - width, r.height}))
    throw std::runtime_error(cell.name + " reaches more than " + std::to_string(kOverhang) +
                             " pixels past its cell");
  if (has_pixels(sheet, {r.left, r.top + set.cell_height, width, r.height - set.cell_height}))
    throw std::runtime_error(cell.name + " reaches below its cell");
  CutSprite sprite{cell.name, std::vector<std::vector<Run>>(set.rows)};
  std::vector<std::uint8_t> line(width);
  for (int y = 0; y < set.cell_height; ++y) {
    for (int x = 0; x < width; ++x) line[x] = sheet.at(r.left + x, r.top + y);
    sprite.rows[y] = cut_row(line.data(), width);
  }
  if (std::all_of(sprite.rows.begin(), sprite.rows.end(), [](auto& row) { return row.empty(); }))
    throw std::runtime_error(cell.name + ": " + cell_text(set, cell.column, cell.row) +
                             " is empty");
  return sprite;
}

// The instructions the compiler makes of a store of this size: 1 and 4 bytes are one move of
// an immediate; 2 and 8 bytes are built in a register first, and 16 and 32 are loaded from
// constants.
int instructions(int size) {
  return size == 1 || size == 4 ? 1 : 2;
}

// The stores that cover a stretch of this many values: as few as can, each lying inside the
// stretch (so an overlap writes a value twice, both times the same); of those, the ones of
// fewest instructions, then of fewest bytes. Pairs of start and size, in ascending start.
std::vector<std::pair<int, int>> fewest_stores(int length, int widest) {
  constexpr int kSizes[] = {1, 2, 4, 8, 16, 32};
  struct Cover {
    int stores = 0, instructions = 0, bytes = 0, last_start = 0, last_size = 0, before = 0;
    bool operator<(const Cover& o) const {
      return std::tuple(stores, instructions, bytes) <
             std::tuple(o.stores, o.instructions, o.bytes);
    }
  };
  // best[x]: the cover of values 0 to x - 1 whose last store ends at x, and where the cover
  // before that store ends.
  std::vector<Cover> best(length + 1);
  for (int end = 1; end <= length; ++end) {
    std::optional<Cover> chosen;
    for (int size : kSizes) {
      int start = end - size;
      if (start < 0 || size > widest) break;
      for (int before = start; before < end; ++before) {
        const Cover& b = best[before];
        Cover c{b.stores + 1, b.instructions + instructions(size), b.bytes + size, start, size,
                before};
        if (!chosen || c < *chosen) chosen = c;
      }
    }
    best[end] = *chosen;
  }
  std::vector<std::pair<int, int>> stores;
  for (int end = length; end > 0; end = best[end].before)
    stores.push_back({best[end].last_start, best[end].last_size});
  std::reverse(stores.begin(), stores.end());
  return stores;
}

}  // namespace

std::vector<Run> cut_row(const std::uint8_t* pixels, int width) {
  std::vector<Run> runs;
  int x = 0;
  while (x < width) {
    if (pixels[x] == 0) {
      ++x;
      continue;
    }
    int end = x;
    while (end < width && pixels[end] != 0) ++end;
    while (x < end) {
      int left = end - x;
      int n = left >= 4 ? 4 : left >= 2 ? 2 : 1;
      runs.push_back({x, std::vector<std::uint8_t>(pixels + x, pixels + x + n)});
      x += n;
    }
  }
  return runs;
}

std::vector<Run> store_runs(const std::vector<Run>& runs, int widest) {
  std::vector<Run> stores;
  std::size_t i = 0;
  while (i < runs.size()) {
    Run stretch = runs[i++];
    for (; i < runs.size() && runs[i].column == stretch.column + int(stretch.values.size()); ++i)
      stretch.values.insert(stretch.values.end(), runs[i].values.begin(), runs[i].values.end());
    for (auto [start, size] : fewest_stores(int(stretch.values.size()), widest))
      stores.push_back({stretch.column + start,
                        {stretch.values.begin() + start, stretch.values.begin() + start + size}});
  }
  return stores;
}

std::vector<CutSprite> cut_set(const SpriteSet& set, const IndexedImage& sheet) {
  std::vector<CutSprite> sprites;
  std::set<std::pair<int, int>> listed;
  for (const SpriteCell& cell : set.sprites) {
    if (!listed.insert({cell.column, cell.row}).second)
      throw std::runtime_error(cell_text(set, cell.column, cell.row) + " listed twice");
    sprites.push_back(cut_cell(set, sheet, cell));
  }
  int columns = (sheet.width + set.pitch_x - 1) / set.pitch_x;
  int rows = (sheet.height + set.pitch_y - 1) / set.pitch_y;
  for (int row = 0; row < rows; ++row)
    for (int column = 0; column < columns; ++column)
      if (!listed.count({column, row}) && has_pixels(sheet, cell_region(set, sheet, column, row)))
        throw std::runtime_error(cell_text(set, column, row) +
                                 " has pixels but no sprite in the catalogue");
  return sprites;
}

}  // namespace spritec
