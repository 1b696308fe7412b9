#pragma once
// Cuts the cells of a sheet into compiled-sprite rows: each opaque stretch of a row becomes
// runs of 4 values, then at most one of 2 and one of 1. Index 0 is transparent.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/spritec/catalogue.h"
#include "tools/spritec/indexed_png.h"

namespace spritec {

struct Run {
  int column = 0;
  std::vector<std::uint8_t> values;
};

struct CutSprite {
  std::string name;
  std::vector<std::vector<Run>> rows;  // H rows, trailing ones possibly empty
};

std::vector<Run> cut_row(const std::uint8_t* pixels, int width);

// The widest stores of the two forms of compiled code: the baseline processor's 16 bytes, and
// 32 where the processor has 256-bit stores.
inline constexpr int kNarrowStore = 16;
inline constexpr int kWideStore = 32;

// The stores the compiled code makes for a row's runs: each stretch of runs that follow one
// another without a gap is covered by the fewest stores of 1, 2, 4, 8, 16 and 32 values, none
// wider than widest, which may overlap inside the stretch; of those covers, the one the
// compiler makes the fewest instructions of, then the one that writes the fewest bytes.
std::vector<Run> store_runs(const std::vector<Run>& runs, int widest);

// The set's sprites in catalogue order. Throws std::runtime_error when the sheet and the
// catalogue disagree: a listed cell that is empty or off the sheet, an unlisted cell with
// pixels, or pixels further right than 3 past the cell.
std::vector<CutSprite> cut_set(const SpriteSet& set, const IndexedImage& sheet);

}  // namespace spritec
