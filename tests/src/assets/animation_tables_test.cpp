/*
 * Checks the asset tables in the program's data segment against expected values written out here,
 * the sprite names and the sprite sheets themselves. The tables build on one another: an ANIMATION
 * record points at a table of ANIM elements, and a character's set points at the frame table that
 * turns numbers into sprites. The tests cover these with literal samples, range checks over whole
 * tables and pointer comparisons on the records. Mirrored parts are compared by pixels from the
 * PNG files.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "src/assets/compiled_sprites.h"
#include "src/frame/instance.h"
#include "tests/program_test.h"
#include "tests/src/assets/sheet_cells.h"

namespace zorban {
namespace {

class AssetTables : public ProgramTest {
 protected:
  AssetsData& a = ds().assets;

  // A linear search through the sprite names. An unknown name records a failure and yields the
  // null reference, so the calling test carries on.
  static SpriteRef named(const std::string& name) {
    for (u16 n = 0; n < sprite::kCount; ++n)
      if (name == sprite_names[n]) return SpriteRef::of(n);
    ADD_FAILURE() << "no sprite " << name;
    return {};
  }
};

// Grid rows 0 to 6 as the scene's tables write them: "i,j" is tile SET_iXj, "-" empty.
void expect_grid(const SpriteTable<120>& grid, const std::string& set,
                 const std::array<std::string, 7>& rows) {
  // All 12 stored rows are checked although only 7 are given: rows 7 to 11 must be empty. A fatal
  // assertion leaves only this function, so the calling test goes on to its next grid.
  for (int j = 0; j < 12; ++j) {
    std::istringstream in(j < 7 ? rows[j] : "");
    for (int i = 0; i < 10; ++i) {
      SCOPED_TRACE(::testing::Message() << set << " column " << i << " row " << j);
      std::string cell = "-";
      if (j < 7) {
        ASSERT_TRUE(in >> cell);
      }
      SpriteRef want{};
      if (cell != "-") {
        std::string name =
            set + "_" + cell.substr(0, cell.find(',')) + "X" + cell.substr(cell.find(',') + 1);
        for (u16 n = 0; n < sprite::kCount; ++n)
          if (name == sprite_names[n]) want = SpriteRef::of(n);
        // A misspelt cell would otherwise leave want null and pass against an empty slot.
        ASSERT_FALSE(want.null()) << name;
      }
      // The grid is stored by column, 12 rows each. In _MAP1 the cell "5,5" stands in column 5,
      // row 5, so BGU0FDC_5X5 must be at index 65.
      EXPECT_EQ(grid[i * 12 + j], want);
    }
  }
}

TEST_F(AssetTables, GridsHoldTheLayersTilesByColumn) {
  const std::string empty = "- - - - - - - - - -";
  expect_grid(a._MAP1, "BGU0FDC",
              {empty, empty, empty, empty, empty, "- - - - - 5,5 - - - -",
               "0,6 1,6 2,6 3,6 - 5,6 6,6 7,6 - -"});
  // A slot may reuse a tile from elsewhere on its sheet: column 2 of row 1 holds "0,1", the same
  // tile as column 0.
  expect_grid(a._MAP2, "BGU2FDC",
              {"0,0 1,0 2,0 3,0 4,0 - - - - -", "0,1 1,1 0,1 3,1 4,1 0,0 1,0 - - -",
               "0,2 1,2 2,2 0,3 4,2 5,2 6,2 - - 0,1", "0,3 1,3 2,3 3,3 4,3 5,3 6,3 7,3 8,3 2,2",
               "0,4 1,4 2,4 3,4 4,4 3,5 6,4 7,4 8,4 9,4", "0,5 1,5 0,5 3,5 3,5 5,5 6,5 7,5 8,5 3,5",
               "0,6 1,6 2,6 3,6 3,6 3,6 3,6 7,6 8,6 9,6"});
  expect_grid(
      a._MAP3, "BGU3FDC",
      {empty, "0,1 - - - - - - - - 6,2", "0,2 - - - - - 6,2 0,1 - 9,2",
       "0,3 - 2,3 - - - 6,3 7,3 - 9,3", "0,4 1,4 2,4 3,4 4,4 5,4 6,4 7,4 8,4 4,4",
       "0,5 1,5 0,5 3,5 4,5 1,5 0,5 3,5 4,5 1,5", "0,6 1,6 2,6 3,6 4,6 5,6 6,6 3,6 4,6 9,6"});
  // The first six tiles of sheet rows 0 and 1 in alternation: each strip runs through one row and
  // goes on with the other after column 5.
  const std::string strip_a = "0,0 1,0 2,0 3,0 4,0 5,0 0,1 1,1 2,1 3,1";
  const std::string strip_b = "0,1 1,1 2,1 3,1 4,1 5,1 0,0 1,0 2,0 3,0";
  expect_grid(a._MAP4, "BGU4FDC",
              {strip_a, strip_b, strip_a, strip_b, strip_a, strip_b,
               "0,6 1,6 2,6 3,6 4,6 5,6 6,6 7,6 8,6 9,6"});
}

TEST_F(AssetTables, ScorpionFramesNumberBothSheetsByRows) {
  for (int j = 0; j < 6; ++j)
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(a.ScorpionFrames[10 * j + i],
                named("SCOCHR1_" + std::to_string(i) + "X" + std::to_string(j)));
  // The second sheet carries on at 60 with the same ten per row, so number 73 is SCOCHR2_3X1.
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(a.ScorpionFrames[60 + 10 * j + i],
                named("SCOCHR2_" + std::to_string(i) + "X" + std::to_string(j)));
}

TEST_F(AssetTables, ScorpionPicturesAsGiven) {
  // Placements per picture for the first 25 pictures, 108 in all; the other 39 headers must be
  // zero.
  const int sizes[25] = {2, 2, 1, 1, 1, 1, 1, 3, 3, 3, 3, 13, 2,
                         6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};
  int first = 0;
  for (int p = 0; p < 64; ++p) {
    SCOPED_TRACE(p);
    const OBJHEADER& h = a.ScorpionObjects.headers[p];
    if (p >= 25) {
      EXPECT_EQ(h.bNum, 0);
      EXPECT_EQ(h.bAddr, 0);
      continue;
    }
    // bNum holds the count less one, and bAddr the index of the picture's first placement, so
    // pictures lie end to end without gaps. Pictures 0 to 6 take 9 placements, hence picture 7
    // starts at 9.
    EXPECT_EQ(h.bNum + 1, sizes[p]);
    EXPECT_EQ(h.bAddr, first);
    first += sizes[p];
  }
  auto placement = [&](int picture, int k) {
    const SPROBJECT& s = a.ScorpionObjects.placements[a.ScorpionObjects.headers[picture].bAddr + k];
    return std::tuple(s.bX, s.bY, s.bSprite);
  };
  EXPECT_EQ(placement(1, 0), std::tuple(0, 0, 69));
  EXPECT_EQ(placement(7, 1), std::tuple(30, 12, 9));
  for (int k = 2; k < 13; ++k) EXPECT_EQ(placement(11, k), std::tuple(42, 197, 0));
  EXPECT_EQ(placement(21, 3), std::tuple(2, 32, 73));
  EXPECT_EQ(placement(21, 5), std::tuple(66, 32, 75));
  EXPECT_EQ(placement(24, 5), std::tuple(64, 32, 12));
}

TEST_F(AssetTables, ScorpionWalksWithTheSamePartsInRange) {
  const int given[2][11][3] = {{{32, 80, 19},
                                {56, 134, 6},
                                {90, 128, 6},
                                {116, 70, 2},
                                {116, 48, 3},
                                {96, 40, 4},
                                {60, 46, 0},
                                {66, 80, 7},
                                {36, 126, 5},
                                {108, 134, 5},
                                {0, 94, 17}},
                               {{34, 78, 19},
                                {58, 134, 6},
                                {88, 128, 6},
                                {116, 72, 2},
                                {116, 50, 3},
                                {96, 40, 4},
                                {60, 44, 0},
                                {66, 82, 7},
                                {34, 128, 5},
                                {110, 134, 5},
                                {0, 98, 17}}};
  for (int f = 0; f < 2; ++f)
    for (int e = 0; e < 11; ++e) {
      const ANIM& el = a.ScorpionWalkLeft[f * 11 + e];
      EXPECT_EQ(std::tuple(el.bX, el.bY, el.bObject),
                std::tuple(given[f][e][0], given[f][e][1], given[f][e][2]));
    }
  // The 25 pictures without 1, 10, 11 and 12. Membership is checked per element and the sets are
  // compared at the end, so a stray picture fails and so does one that no frame uses.
  const std::set<int> walk_pictures = {0,  2,  3,  4,  5,  6,  7,  8,  9,  13, 14,
                                       15, 16, 17, 18, 19, 20, 21, 22, 23, 24};
  std::set<int> used;
  for (int f = 0; f < 31; ++f)
    for (int e = 0; e < 11; ++e) {
      SCOPED_TRACE(::testing::Message() << "frame " << f << " element " << e);
      // The table is 31 frames of 11 elements, flattened: element 4 of frame 2 is at index 26.
      const ANIM& el = a.ScorpionWalkLeft[f * 11 + e];
      EXPECT_LE(el.bX, 120);
      EXPECT_GE(el.bY, 16);
      EXPECT_LE(el.bY, 134);
      EXPECT_TRUE(walk_pictures.count(el.bObject));
      used.insert(el.bObject);
    }
  EXPECT_EQ(used, walk_pictures);
}

TEST_F(AssetTables, ZorbanFramesNumberTheHerosCells) {
  EXPECT_TRUE(a.ZorbanFrames[0].null());
  // Twenty cells to a sheet row: number 47 is column 7 of row 2. Number 0 is the null entry, so
  // the cell ZORBAN_0X0 is not reached by this numbering.
  for (int n = 1; n < 120; ++n)
    EXPECT_EQ(a.ZorbanFrames[n],
              named("ZORBAN_" + std::to_string(n % 20) + "X" + std::to_string(n / 20)));
  EXPECT_EQ(a.ZorbanFrames[120], named("ZORBAN_0X6"));
  // 121 leaves the pattern, which would give column 1.
  EXPECT_EQ(a.ZorbanFrames[121], named("ZORBAN_15X6"));
}

TEST_F(AssetTables, ZorbanFlipPairsEachPartWithItsMirror) {
  EXPECT_EQ(a.ZorbanFlip[0], 0);
  const std::pair<int, int> given[] = {{1, 10}, {2, 96}, {3, 95}, {9, 29}};
  for (auto [n, m] : given) {
    EXPECT_EQ(a.ZorbanFlip[n], m);
    EXPECT_EQ(a.ZorbanFlip[m], n);
  }
  std::vector<sheets::SheetCell> cells = sheets::sheet_cells();
  for (int n = 1; n <= 120; ++n) {
    SCOPED_TRACE(n);
    int m = a.ZorbanFlip[n];
    // m indexes ZorbanFrames next, so a value out of range must stop the test here. Number 0 has
    // no sprite to compare.
    ASSERT_GE(m, 1);
    ASSERT_LE(m, 120);
    EXPECT_EQ(a.ZorbanFlip[m], n);
    const sheets::SheetCell& part = cells[a.ZorbanFrames[n].number()];
    const sheets::SheetCell& mirror = cells[a.ZorbanFrames[m].number()];
    // Column 0 of the part must equal column 15 of its mirror, and so on across the 16 by 16 cell.
    // at() does not check bounds, so cells must be at least that large.
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) ASSERT_EQ(part.at(x, y), mirror.at(15 - x, y));
  }
}

TEST_F(AssetTables, HeroFrameTablesHoldTheirFramesInRange) {
  struct Table {
    const char* name;
    const ANIM* first;
    std::size_t size;
    std::size_t frames;
  };
  const Table tables[] = {
      {"ZorbanAttackLow", a.ZorbanAttackLow.data(), a.ZorbanAttackLow.size(), 14},
      {"ZorbanAttack2", a.ZorbanAttack2.data(), a.ZorbanAttack2.size(), 16},
      {"ZorbanAttack", a.ZorbanAttack.data(), a.ZorbanAttack.size(), 16},
      {"ZorbanBalance", a.ZorbanBalance.data(), a.ZorbanBalance.size(), 16},
      {"ZorbanBikeLeft", a.ZorbanBikeLeft.data(), a.ZorbanBikeLeft.size(), 16},
      {"ZorbanDeath", a.ZorbanDeath.data(), a.ZorbanDeath.size(), 32},
      {"ZorbanDownLeft", a.ZorbanDownLeft.data(), a.ZorbanDownLeft.size(), 24},
      {"ZorbanFall", a.ZorbanFall.data(), a.ZorbanFall.size(), 25},
      {"ZorbanFireLeft", a.ZorbanFireLeft.data(), a.ZorbanFireLeft.size(), 15},
      {"ZorbanJump1", a.ZorbanJump1.data(), a.ZorbanJump1.size(), 27},
      {"ZorbanJump2", a.ZorbanJump2.data(), a.ZorbanJump2.size(), 13},
      {"ZorbanJumpAttack", a.ZorbanJumpAttack.data(), a.ZorbanJumpAttack.size(), 13},
      {"ZorbanRunLeft", a.ZorbanRunLeft.data(), a.ZorbanRunLeft.size(), 25},
      {"ZorbanStars", a.ZorbanStars.data(), a.ZorbanStars.size(), 40},
      {"ZorbanUNAL", a.ZorbanUNAL.data(), a.ZorbanUNAL.size(), 16},
      {"ZorbanUnder", a.ZorbanUnder.data(), a.ZorbanUnder.size(), 32},
      {"ZorbanUNML", a.ZorbanUNML.data(), a.ZorbanUNML.size(), 33},
      {"ZorbanWait", a.ZorbanWait.data(), a.ZorbanWait.size(), 46},
      {"ZorbanWalk", a.ZorbanWalk.data(), a.ZorbanWalk.size(), 25},
      {"ZorbanWalkLeft", a.ZorbanWalkLeft.data(), a.ZorbanWalkLeft.size(), 25},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.name);
    // Eight elements to a frame, so the 25 frames of ZorbanWalk make 200.
    EXPECT_EQ(t.size, t.frames * 8);
    for (std::size_t e = 0; e < t.size; ++e) {
      const ANIM& el = t.first[e];
      EXPECT_LE(el.bObject, 120);
      // An element with object 0 is exempt from the position limits: the walk sample below has
      // {253, 0, 0}, which would break them.
      if (el.bObject == 0) continue;
      EXPECT_GE(el.bX, 14);
      EXPECT_LE(el.bX, 53);
      EXPECT_GE(el.bY, 22);
      EXPECT_LE(el.bY, 71);
    }
  }
  const int walk[8][3] = {{36, 57, 11}, {42, 67, 1},  {35, 55, 32}, {253, 0, 0},
                          {28, 36, 34}, {28, 44, 33}, {24, 61, 4},  {32, 58, 11}};
  const int wait[8][3] = {{27, 60, 9}, {38, 67, 1},  {33, 55, 32}, {29, 34, 34},
                          {51, 29, 0}, {28, 42, 33}, {28, 67, 1},  {35, 61, 11}};
  for (int e = 0; e < 8; ++e) {
    EXPECT_EQ(
        std::tuple(a.ZorbanWalkLeft[e].bX, a.ZorbanWalkLeft[e].bY, a.ZorbanWalkLeft[e].bObject),
        std::tuple(walk[e][0], walk[e][1], walk[e][2]));
    EXPECT_EQ(std::tuple(a.ZorbanWait[e].bX, a.ZorbanWait[e].bY, a.ZorbanWait[e].bObject),
              std::tuple(wait[e][0], wait[e][1], wait[e][2]));
  }
}

TEST_F(AssetTables, AnimationRecordsAndSetsReachTheirTables) {
  struct Record {
    const char* name;
    const ANIMATION& animation;
    u16 nMax, nFrames;
    const ANIM* table;
  };
  // nMax is the last frame's index and nFrames, despite its name, the number of elements per
  // frame: ScorpionWalkLeft has 31 frames of 11, so 30 and 11.
  const Record records[] = {
      {"ScoWalkLeft", a.ScoWalkLeft, 30, 11, a.ScorpionWalkLeft.data()},
      {"ZorBikeLeft", a.ZorBikeLeft, 15, 8, a.ZorbanBikeLeft.data()},
      {"ZorDeath", a.ZorDeath, 31, 8, a.ZorbanDeath.data()},
      {"ZorStar", a.ZorStar, 39, 8, a.ZorbanStars.data()},
      {"ZorUNAL", a.ZorUNAL, 15, 8, a.ZorbanUNAL.data()},
      {"ZorWait", a.ZorWait, 45, 8, a.ZorbanWait.data()},
      {"ZorWalkLeft", a.ZorWalkLeft, 24, 8, a.ZorbanWalkLeft.data()},
  };
  for (const Record& r : records) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(r.animation.nMax, r.nMax);
    EXPECT_EQ(r.animation.nAdd, 0);
    EXPECT_EQ(r.animation.nFrames, r.nFrames);
    EXPECT_EQ(r.animation.pAnim.get(), r.table);
  }
  // The two sets are complementary: the scorpion, of type 1, has picture headers and no flip
  // table, the hero a flip table and no picture headers.
  EXPECT_EQ(a.Scorpion.pFrames.get(), a.ScorpionFrames.data());
  EXPECT_FALSE(a.Scorpion.pFlip);
  EXPECT_EQ(a.Scorpion.nType, 1);
  EXPECT_EQ(a.Scorpion.pObjs.get(), a.ScorpionObjects.headers.data());
  EXPECT_EQ(a.Zorban.pFrames.get(), a.ZorbanFrames.data());
  EXPECT_EQ(a.Zorban.pFlip.get(), a.ZorbanFlip.data());
  EXPECT_NE(a.Zorban.nType, 1);
  EXPECT_FALSE(a.Zorban.pObjs);
}

TEST_F(AssetTables, PalettesKeepTheirEqualities) {
  // An entry is three bytes, so this drops entry 0, in which the backgrounds may differ.
  auto without_entry_0 = [](const Palette& p) { return std::vector<u8>(p.begin() + 3, p.end()); };
  EXPECT_EQ(without_entry_0(a.BGU2FDCPAL), without_entry_0(a.BGU0FDCPAL));
  EXPECT_EQ(without_entry_0(a.BGU3FDCPAL), without_entry_0(a.BGU0FDCPAL));
  EXPECT_EQ(a.SCOCHR1PAL, a.SCOCHR2PAL);
  EXPECT_EQ(a.DFPAL, a.CUR1PAL);
  EXPECT_EQ(a.CUR1PAL, a.CUR2PAL);
  // Background palettes left at zero would satisfy the equalities above, so one of them must hold
  // data.
  EXPECT_NE(a.BGU0FDCPAL, Palette{});
}

}  // namespace
}  // namespace zorban
