/*
 * Checks how a sprite sheet becomes runs of pixels and then stores, where a pixel of 0 is
 * transparent. cut_row splits one row into short runs, store_runs joins touching runs again and
 * covers each stretch with as few stores as it can, and cut_set applies cut_row to the listed
 * cells of a sheet and refuses sheets that don't match the catalogue. The sheets are built in
 * memory, so no image file is read.
 */
#include "tools/spritec/sprite_cutter.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace spritec {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(CutRow, StretchesBecomeRunsOfFourThenTwoThenOne) {
  struct Case {
    const char* name;
    Bytes pixels;
    // Each expected run is its starting column and its values.
    std::vector<std::pair<int, Bytes>> runs;
  };
  // Runs are taken greedily from the left and never exceed four values, so eight pixels give two
  // fours. Transparent pixels end a stretch: in "two stretches" the second starts afresh at column
  // 4 and splits into two and one.
  const Case cases[] = {
      {"empty", {0, 0, 0}, {}},
      {"single", {0, 5, 0}, {{1, {5}}}},
      {"seven", {1, 2, 3, 4, 5, 6, 7}, {{0, {1, 2, 3, 4}}, {4, {5, 6}}, {6, {7}}}},
      {"two stretches", {9, 9, 0, 0, 8, 8, 8}, {{0, {9, 9}}, {4, {8, 8}}, {6, {8}}}},
      {"eight", Bytes(8, 3), {{0, Bytes(4, 3)}, {4, Bytes(4, 3)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto runs = cut_row(c.pixels.data(), int(c.pixels.size()));
    ASSERT_EQ(runs.size(), c.runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].column, c.runs[i].first);
      EXPECT_EQ(runs[i].values, c.runs[i].second);
    }
  }
}

// The fewest stores of 1, 2, 4, 8, 16 or 32 values, none wider than widest, that cover a
// stretch, overlaps allowed: one for a size of its own, two below widest otherwise (two of the
// size below it overlap), and one per widest values, rounded up, from widest on.
int fewest_stores(int length, int widest) {
  // A power of two up to widest has a store of its own. For 33 values the division gives (33 + 15)
  // / 16 = 3 stores at widest 16, and (33 + 31) / 32 = 2 at widest 32.
  if (length <= widest && (length & (length - 1)) == 0) return 1;
  return length < widest ? 2 : (length + widest - 1) / widest;
}

TEST(StoreRuns, EachStretchTakesTheFewestStoresThatLandExactlyItsValues) {
  for (int widest : {spritec::kNarrowStore, spritec::kWideStore}) {
    for (int length = 1; length <= 96; ++length) {
      SCOPED_TRACE(testing::Message() << "widest " << widest << ", length " << length);
      // One transparent pixel on each side of the stretch shows up any store that begins too early
      // or ends too late.
      Bytes pixels(length + 2, 0);
      // The values are all different and, up to 96, fit a byte without wrapping to 0, so a store
      // that takes its values from the wrong place can't pass.
      for (int x = 1; x <= length; ++x) pixels[x] = std::uint8_t(x);
      auto stores = store_runs(cut_row(pixels.data(), int(pixels.size())), widest);
      EXPECT_EQ(int(stores.size()), fewest_stores(length, widest));
      Bytes landed(pixels.size(), 0);
      for (const spritec::Run& store : stores) {
        int size = int(store.values.size());
        EXPECT_TRUE(size <= widest && (size & (size - 1)) == 0) << size;
        // These two must stop the test on failure, because the lines below use the column to form
        // iterators and to copy.
        ASSERT_GE(store.column, 1);
        ASSERT_LE(store.column + size, length + 1);
        EXPECT_EQ(store.values,
                  Bytes(pixels.begin() + store.column, pixels.begin() + store.column + size));
        std::copy(store.values.begin(), store.values.end(), landed.begin() + store.column);
      }
      // Equality proves both that no value was left out and that the margins stayed 0.
      EXPECT_EQ(landed, pixels);
    }
  }
}

TEST(StoreRuns, OfTheFewestStoresTheFewestInstructionsThenBytesAndNoneAcrossAGap) {
  struct Case {
    int widest;
    int length;
    int bytes;
  };
  // A 2-, 8-, 16- or 32-byte store takes two instructions, a 1- or 4-byte store one: six takes
  // two overlapping fours, not 4 + 2; ten 8 + 4, not 8 + 2; thirty-five 16 + 16 + 4, not three
  // 16s, and with 32-byte stores 32 + 4, not two 32s.
  const Case cases[] = {{16, 3, 3},   {16, 6, 8},   {16, 7, 8},   {16, 10, 12},
                        {16, 12, 12}, {16, 33, 33}, {16, 35, 36}, {32, 35, 36},
                        {32, 33, 33}, {32, 40, 40}, {32, 63, 64}};
  // Bytes only settle what stores and instructions leave equal. Forty values at widest 32 could be
  // 32 + 8 or 32 + 16, each two stores and four instructions, and 40 bytes beat 48.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "widest " << c.widest << ", length " << c.length);
    Bytes pixels(c.length, 3);
    int bytes = 0;
    for (const spritec::Run& store : store_runs(cut_row(pixels.data(), c.length), c.widest))
      bytes += int(store.values.size());
    EXPECT_EQ(bytes, c.bytes);
  }
  // A single store across the gap would overwrite the transparent pixel at column 4, so each side
  // gets its own four.
  Bytes gap{1, 1, 1, 1, 0, 2, 2, 2, 2};
  auto stores = store_runs(cut_row(gap.data(), int(gap.size())), spritec::kWideStore);
  ASSERT_EQ(stores.size(), 2u);
  EXPECT_EQ(stores[0].column, 0);
  EXPECT_EQ(stores[1].column, 5);
  EXPECT_EQ(stores[1].values, Bytes(4, 2));
}

// A sheet of two 4 x 2 cells at pitch 6 x 2: overhang may reach columns 4 and 5 only.
SpriteSet small_set(std::vector<SpriteCell> sprites) {
  // The 3 is the number of rows each sprite must have, one more than the cell's height of 2, so a
  // cut sprite ends with an empty row.
  return {"T", 4, 2, 6, 2, 3, "", std::move(sprites)};
}

IndexedImage small_sheet(std::vector<std::pair<int, int>> opaque) {
  IndexedImage sheet{12, 2, Bytes(24, 0), {}};
  // Pairs are x, then y: (7, 1) sets index 1 * 12 + 7 = 19.
  for (auto [x, y] : opaque) sheet.pixels[y * 12 + x] = 7;
  return sheet;
}

TEST(CutSet, TakesOverhangAndPadsTheRowsToH) {
  // Cell 1 starts at x = 6, so the pixels at 6 and 11 become its columns 0 and 5. Column 5 lies
  // past the cell's width of 4 but within the overhang.
  auto sprites = cut_set(small_set({{"T_1X0", 1, 0}}), small_sheet({{6, 1}, {11, 1}}));
  ASSERT_EQ(sprites.size(), 1u);
  ASSERT_EQ(sprites[0].rows.size(), 3u);
  EXPECT_TRUE(sprites[0].rows[0].empty());
  ASSERT_EQ(sprites[0].rows[1].size(), 2u);
  EXPECT_EQ(sprites[0].rows[1][1].column, 5);
  EXPECT_TRUE(sprites[0].rows[2].empty());
}

TEST(CutSet, RefusesSheetsThatDisagreeWithTheCatalogue) {
  struct Case {
    const char* name;
    std::vector<SpriteCell> sprites;
    std::vector<std::pair<int, int>> opaque;
    const char* message;
  };
  // With a pitch of 6, pixel (7, 1) falls in cell 1,0, and column 2 would start at x = 12, just
  // off the sheet. The duplicate is recognised by its cell, as the two names differ.
  const Case cases[] = {
      {"listed cell empty", {{"T_0X0", 0, 0}, {"T_1X0", 1, 0}}, {{0, 0}}, "T_1X0"},
      {"unlisted cell with pixels", {{"T_0X0", 0, 0}}, {{0, 0}, {7, 1}}, "cell 1,0"},
      {"cell off the sheet", {{"T_2X0", 2, 0}}, {}, "off the sheet"},
      {"listed twice", {{"T_0X0", 0, 0}, {"T_0X0b", 0, 0}}, {{0, 0}}, "twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      cut_set(small_set(c.sprites), small_sheet(c.opaque));
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(CutSet, RefusesPixelsMoreThanThreePastTheCell) {
  // A pitch of 8 leaves four columns past the cell, one more than the overhang allows. Column 6 is
  // the third and passes; column 7 is the fourth and is refused.
  SpriteSet wide{"W", 4, 2, 8, 2, 2, "", {{"W_0X0", 0, 0}}};
  IndexedImage sheet{8, 2, Bytes(16, 0), {}};
  sheet.pixels[6] = 1;
  EXPECT_NO_THROW(cut_set(wide, sheet));
  sheet.pixels[7] = 1;
  EXPECT_THROW(cut_set(wide, sheet), std::runtime_error);
}

}  // namespace
}  // namespace spritec
