#include "tools/spritec/sprite_cutter.h"

#include <gtest/gtest.h>

namespace spritec {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(CutRow, StretchesBecomeRunsOfFourThenTwoThenOne) {
  struct Case {
    const char* name;
    Bytes pixels;
    std::vector<std::pair<int, Bytes>> runs;
  };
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

TEST(StoreRuns, FoursWithoutGapsJoinIntoSixteensThenEights) {
  struct Case {
    const char* name;
    Bytes pixels;
    std::vector<std::pair<int, int>> stores;  // column, size
  };
  const Case cases[] = {
      {"twenty", Bytes(20, 3), {{0, 16}, {16, 4}}},
      {"twelve", Bytes(12, 3), {{0, 8}, {8, 4}}},
      {"eight then two and one", Bytes(11, 3), {{0, 8}, {8, 2}, {10, 1}}},
      {"fours across a gap", {1, 1, 1, 1, 0, 2, 2, 2, 2}, {{0, 4}, {5, 4}}},
      {"thirty-five", Bytes(35, 3), {{0, 16}, {16, 16}, {32, 2}, {34, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto stores = store_runs(cut_row(c.pixels.data(), int(c.pixels.size())));
    ASSERT_EQ(stores.size(), c.stores.size());
    for (std::size_t i = 0; i < stores.size(); ++i) {
      EXPECT_EQ(stores[i].column, c.stores[i].first);
      EXPECT_EQ(int(stores[i].values.size()), c.stores[i].second);
      EXPECT_EQ(stores[i].values, Bytes(c.pixels.begin() + stores[i].column,
                                        c.pixels.begin() + stores[i].column + c.stores[i].second));
    }
  }
}

// A sheet of two 4 x 2 cells at pitch 6 x 2: overhang may reach columns 4 and 5 only.
SpriteSet small_set(std::vector<SpriteCell> sprites) {
  return {"T", 4, 2, 6, 2, 3, "", std::move(sprites)};
}

IndexedImage small_sheet(std::vector<std::pair<int, int>> opaque) {
  IndexedImage sheet{12, 2, Bytes(24, 0), {}};
  for (auto [x, y] : opaque) sheet.pixels[y * 12 + x] = 7;
  return sheet;
}

TEST(CutSet, TakesOverhangAndPadsTheRowsToH) {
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
  SpriteSet wide{"W", 4, 2, 8, 2, 2, "", {{"W_0X0", 0, 0}}};
  IndexedImage sheet{8, 2, Bytes(16, 0), {}};
  sheet.pixels[6] = 1;
  EXPECT_NO_THROW(cut_set(wide, sheet));
  sheet.pixels[7] = 1;
  EXPECT_THROW(cut_set(wide, sheet), std::runtime_error);
}

}  // namespace
}  // namespace spritec
