/*
 * Compares the cells read from the sprite sheets with the compiled sprite tables and with kSets,
 * which states for each set how many sprites it holds and how large their pixels may be. The
 * fixture reads the cells once and the tests share them unchanged. Numbering is checked against
 * running sums, and names are parsed back into set, column and row. Further tests look at pixel
 * sizes, at the runs the cutter produces and at rows that lean out of their cell.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string_view>

#include "src/assets/compiled_sprites.h"
#include "tests/src/assets/sheet_cells.h"
#include "tools/spritec/sprite_cutter.h"

namespace zorban {
namespace {

using sheets::SheetCell;

struct SetFacts {
  const char* name;
  int sprites;
  int rows;
  // Inclusive limits for the box around the opaque pixels, not for the cell, so a width of 35 is
  // possible in a 32-wide cell whose rows reach past its edge.
  int min_width, max_width, min_height, max_height;
  int fully_opaque;  // -1 where nothing is required
};

// clang-format off
constexpr SetFacts kSets[] = {
  // name       sprites  H   width    height  opaque
  {"BGU0FDC",     8,   32,  15, 35,  15, 32,  -1},
  {"BGU2FDC",    47,   32,   7, 35,  16, 32,  23},
  {"BGU3FDC",    30,   32,   8, 35,   7, 32,   2},
  {"BGU4FDC",    22,   32,  32, 32,  16, 32,  12},
  {"SCOCHR1",    60,   32,  15, 35,  10, 32,  -1},
  {"SCOCHR2",    20,   32,  21, 35,  12, 25,  -1},
  {"ZORBAN",    121,   16,   1, 16,   1, 16,  -1},
  {"LEAF",        1,   37,  52, 52,  22, 22,  -1},
  {"CUR1",        1,   22,   9,  9,  12, 12,  -1},
  {"CUR2",        1,   48,  12, 12,  11, 11,  -1},
  {"DF",          2,   16,   9, 12,  11, 12,  -1},
};
// clang-format on

// Width and height of the bounding box of the opaque pixels.
std::pair<int, int> content_size(const SheetCell& cell) {
  // The start values lie outside the cell so that the first opaque pixel replaces all four; a cell
  // without one yields a width of -cell.width, which is below each min_width and so fails.
  int left = cell.width, right = -1, top = cell.height, bottom = -1;
  for (int y = 0; y < cell.height; ++y)
    for (int x = 0; x < cell.width; ++x)
      if (cell.at(x, y)) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  return {right - left + 1, bottom - top + 1};
}

// The number of columns from the cell's left edge to its last opaque pixel.
int reach(const SheetCell& cell) {
  int width = 0;
  for (int y = 0; y < cell.height; ++y)
    for (int x = 0; x < cell.width; ++x)
      if (cell.at(x, y)) width = std::max(width, x + 1);
  return width;
}

// Looks at cell_width columns, not width, so gaps in the overhang to the right do not count
// against a filled cell.
bool fully_opaque(const SheetCell& cell) {
  for (int y = 0; y < cell.height; ++y)
    for (int x = 0; x < cell.cell_width; ++x)
      if (!cell.at(x, y)) return false;
  return true;
}

class SpriteCatalogue : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { cells_ = new std::vector<SheetCell>(sheets::sheet_cells()); }
  static void TearDownTestSuite() { delete cells_; }
  static const std::vector<SheetCell>& cells() { return *cells_; }

 private:
  static inline std::vector<SheetCell>* cells_ = nullptr;
};

TEST_F(SpriteCatalogue, SetsHoldTheirSpritesInSpriteNumberOrder) {
  ASSERT_EQ(cells().size(), 313u);
  ASSERT_EQ(sprite::kCount, 313);
  // Running start of each set: 0 for BGU0FDC, then 8, then 8 + 47 = 55. It grows by the compiled
  // counts.
  u16 first = 0;
  for (std::size_t s = 0; s < std::size(kSets); ++s) {
    SCOPED_TRACE(kSets[s].name);
    EXPECT_STREQ(sprite_sets[s].name, kSets[s].name);
    EXPECT_EQ(sprite_sets[s].first, first);
    EXPECT_EQ(sprite_sets[s].count, kSets[s].sprites);
    first += sprite_sets[s].count;
  }
  for (u16 n = 0; n < sprite::kCount; ++n) EXPECT_EQ(cells()[n].name, sprite_names[n]);
  EXPECT_STREQ(sprite_names[sprite::BGU0FDC_5X5], "BGU0FDC_5X5");
  EXPECT_STREQ(sprite_names[sprite::LEAF_0x0], "LEAF_0x0");
  EXPECT_STREQ(sprite_names[sprite::DF_1x0], "DF_1x0");
}

struct CellName {
  std::string set;
  int column = 0;
  int row = 0;
};

// The empty test is needed since all_of holds for an empty range; it keeps std::stoi from being
// handed an empty string.
bool only(std::string_view text, bool (*allowed)(char)) {
  return !text.empty() && std::all_of(text.begin(), text.end(), allowed);
}

bool digit(char c) {
  return c >= '0' && c <= '9';
}

bool capital_or_digit(char c) {
  return (c >= 'A' && c <= 'Z') || digit(c);
}

// SET_COLUMNXROW, SET of capitals and digits; the four pictures may write the x small.
std::optional<CellName> parse_cell_name(std::string_view name) {
  // BGU0FDC_5X5 splits at the first underscore into BGU0FDC and 5X5, then at the X into column 5
  // and row 5.
  std::size_t underscore = name.find('_');
  if (underscore == std::string_view::npos) return std::nullopt;
  std::string_view set = name.substr(0, underscore);
  std::string_view place = name.substr(underscore + 1);
  bool picture = set == "LEAF" || set == "CUR1" || set == "CUR2" || set == "DF";
  std::size_t times = place.find_first_of(picture ? "Xx" : "X");
  // A missing x has to be refused before the next line, where times + 1 would wrap to 0.
  if (!only(set, capital_or_digit) || times == std::string_view::npos) return std::nullopt;
  std::string_view column = place.substr(0, times), row = place.substr(times + 1);
  // Digits alone may pass: a second x, as in 1X2X3, leaves 2X3 for the row and is refused.
  if (!only(column, digit) || !only(row, digit)) return std::nullopt;
  return CellName{std::string(set), std::stoi(std::string(column)), std::stoi(std::string(row))};
}

TEST_F(SpriteCatalogue, NamesGiveSetColumnAndRow) {
  std::map<std::string, std::vector<std::pair<int, int>>> cells_of;
  for (const spritec::SpriteSet& set : sheets::sprite_catalogue().sets)
    for (const spritec::SpriteCell& cell : set.sprites) {
      SCOPED_TRACE(cell.name);
      std::optional<CellName> name = parse_cell_name(cell.name);
      ASSERT_TRUE(name);
      EXPECT_EQ(name->set, set.name);
      EXPECT_EQ(name->column, cell.column);
      EXPECT_EQ(name->row, cell.row);
      // Row goes first in the pair so that sorting compares rows before columns, the order the
      // sprites must follow.
      cells_of[set.name].push_back({cell.row, cell.column});
    }
  for (auto& [set, order] : cells_of) {
    SCOPED_TRACE(set);
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  }
  // The hero's cells: 20 x 7 without column 0 of row 0, row 6 holding columns 0 and 15.
  std::vector<std::pair<int, int>> hero;
  // 6 x 20 less the cell at 0, 0 gives 119, and the two of row 6 make the 121 that kSets names.
  for (int j = 0; j < 6; ++j)
    for (int i = 0; i < 20; ++i)
      if (i || j) hero.push_back({j, i});
  hero.push_back({6, 0});
  hero.push_back({6, 15});
  EXPECT_EQ(cells_of["ZORBAN"], hero);
}

TEST_F(SpriteCatalogue, ContentFitsEachSet) {
  for (const SetFacts& facts : kSets) {
    SCOPED_TRACE(facts.name);
    int opaque = 0;
    for (const SheetCell& cell : cells()) {
      if (cell.set != facts.name) continue;
      SCOPED_TRACE(cell.name);
      EXPECT_EQ(cell.rows, facts.rows);
      auto [width, height] = content_size(cell);
      EXPECT_GE(width, facts.min_width);
      EXPECT_LE(width, facts.max_width);
      EXPECT_GE(height, facts.min_height);
      EXPECT_LE(height, facts.max_height);
      opaque += fully_opaque(cell);
    }
    if (facts.fully_opaque >= 0) {
      EXPECT_EQ(opaque, facts.fully_opaque);
    }
  }
}

TEST_F(SpriteCatalogue, RunsHoldOneTwoOrFourNonZeroValuesInColumnOrder) {
  for (const spritec::SpriteSet& set : sheets::sprite_catalogue().sets) {
    for (const spritec::CutSprite& sprite : spritec::cut_set(set, sheets::sprite_sheet(set.name))) {
      SCOPED_TRACE(sprite.name);
      EXPECT_EQ(int(sprite.rows.size()), set.rows);
      for (const auto& row : sprite.rows) {
        // First column the next run may use: a run of 2 values at column 4 sets it to 6, so runs
        // may touch but not overlap.
        int next = 0;
        for (const spritec::Run& run : row) {
          EXPECT_GE(run.column, next);
          EXPECT_LE(run.column, 51);
          EXPECT_TRUE(run.values.size() == 1 || run.values.size() == 2 || run.values.size() == 4);
          for (std::uint8_t v : run.values) EXPECT_NE(v, 0);
          next = run.column + int(run.values.size());
        }
      }
    }
  }
}

TEST_F(SpriteCatalogue, SomeRowsReachPastTheCellButNotFurtherThanThree) {
  int reaching = 0;
  for (const SheetCell& cell : cells()) {
    SCOPED_TRACE(cell.name);
    // Only 32-wide cells may lean out, by up to three columns; others must end inside their own
    // width.
    EXPECT_LE(reach(cell), cell.cell_width == 32 ? 35 : cell.cell_width);
    reaching += reach(cell) > cell.cell_width;
  }
  // Without this the limit above would also hold if the cutter dropped the overhang altogether.
  EXPECT_GT(reaching, 0);
}

}  // namespace
}  // namespace zorban
