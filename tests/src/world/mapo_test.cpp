/*
 * Tests a scrolling tile layer by drawing it at chosen scroll positions and comparing the whole
 * back buffer with a picture built from single sprites. The grid comes from the arena and is bound
 * to the layer before the limits are set. Both pictures are made in the same buffer, so the
 * helpers clear it and return copies. A last test checks that objects on the layer are updated and
 * drawn relative to the scroll position.
 */
#include "src/world/mapo.h"

#include <vector>

#include "sprites/sprite_numbers.h"
#include "src/display/sprite.h"
#include "src/ui/box.h"
#include "src/world/leafplat.h"
#include "tests/src/world/world_fixture.h"

namespace zorban {
namespace {

constexpr u16 kCells = 10 * kGridRows;

class Layer : public WorldTest {
 protected:
  void SetUp() override {
    grid = Far<SpriteRef>::in_data_segment({zorban::malloc(kCells * sizeof(SpriteRef))});
    map_init(layer(), grid);
    map_limit(layer(), 10, 12);
  }

  MAP& m() { return world().map2; }
  Far<MAP> layer() { return layer_ref(m()); }

  SpriteRef& cell(u16 column, u16 row) {
    // Cells are stored column by column, so the next row is one reference of 4 bytes further and
    // the next column is kGridRows references further.
    return Far<SpriteRef>{u16(grid.off + (column * kGridRows + row) * 4), grid.seg}.get()[0];
  }
  // A different tile in every cell of rows 0 to 11.
  void fill_grid() {
    // The number grows by 1 per row and by 12 per column, modulo 40, so that a picture with
    // shifted rows or columns differs from the right one.
    for (u16 c = 0; c < 10; ++c)
      for (u16 r = 0; r < kGridRows; ++r) cell(c, r) = SpriteRef::of(u16((c * 12 + r) % 40));
  }

  struct Placement {
    u16 column, row;
    u16 offset;
  };
  BackBuffer drawn(u16 nX, u16 nY) {
    buffer().fill(0);
    map_changepos(layer(), nX, nY);
    map_display(layer(), 1);
    return buffer();
  }
  BackBuffer expected(const std::vector<Placement>& tiles) {
    buffer().fill(0);
    for (const Placement& t : tiles) draw_sprite(cell(t.column, t.row), t.offset);
    return buffer();
  }

  Far<SpriteRef> grid;
};

TEST_F(Layer, InitBindsTheGridAndSaysSo) {
  EXPECT_EQ(m().lpMap, grid);
  EXPECT_EQ(m().nMaxX, 10);
  EXPECT_EQ(m().nMaxY, 11);
  const u8* text = pc.far_ptr({0, kTextSegment}, 4000);
  std::string got;
  // A text cell takes two bytes, the character first, so byte 80 is column 40 of the top row.
  for (int i = 0; i < 7; ++i) got += char(text[80 + 2 * i]);
  EXPECT_EQ(got, "Got Map");
}

TEST_F(Layer, ScrollPositions) {
  fill_grid();
  struct Case {
    const char* name;
    u16 nX, nY;
    std::vector<Placement> tiles;
  };
  auto columns = [](std::initializer_list<u16> order, u16 first_offset, int first_row, int rows) {
    std::vector<Placement> t;
    u16 o = first_offset;
    for (u16 c : order) {
      // A tile is 32 pixels wide and high, hence steps of 32 and of 32 * 320 = 10240. A row that
      // is skipped still uses up its place on the screen: with first_row -1, grid row 0 lands at
      // offset 10240.
      for (int k = 0; k < 6; ++k) {
        int row = first_row + k;
        if (row >= 0 && row < first_row + rows) {
          t.push_back({c, u16(row), u16(o + k * 10240)});
        }
      }
      o = u16(o + 32);
    }
    return t;
  };
  // The two axes differ in sign. An nX of 65534 counts as unsigned: 65534 / 32 is 2047 with
  // remainder 30, and 2047 % 10 gives column 7. An nY of -32 means row -1.
  const Case cases[] = {
      {"origin", 0, 0, columns({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 0, 6)},
      {"319: column 9 starts 31 left", 319, 0,
       columns({9, 0, 1, 2, 3, 4, 5, 6, 7, 8}, u16(-31), 0, 6)},
      {"65534: column 7 with dx 30", 65534, 0,
       columns({7, 8, 9, 0, 1, 2, 3, 4, 5, 6}, u16(-30), 0, 6)},
      {"nY 24: row 0 starts 24 above", 0, 24,
       columns({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, u16(-24 * 320), 0, 6)},
      {"rows from 11 on are never drawn", 0, 256, columns({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, 8, 3)},
      {"rows above the grid are skipped", 0, u16(-32),
       columns({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 0, -1, 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BackBuffer want = expected(c.tiles);
    EXPECT_EQ(drawn(c.nX, c.nY), want);
  }
}

TEST_F(Layer, EmptyCellsDrawNothing) {
  EXPECT_EQ(drawn(100, 50), BackBuffer{});
}

TEST_F(Layer, ObjectsUpdateThenDrawAtTheScrollPosition) {
  Far<OBJECT> leaf = leafplat_construct({}, 200, 120);
  object_add(leaf, list_head(m()), 2);
  BackBuffer moved = drawn(150, 100);
  EXPECT_EQ(leaf->nY, 121);
  EXPECT_EQ(leaf->bDisp, 1);
  BackBuffer want = [&] {
    buffer().fill(0);
    // The leaf moved to y 121 before it was drawn, so it appears at (200 - 150, 121 - 100).
    Sprite(50, 21, SpriteRef::of(sprite::LEAF_0x0));
    return buffer();
  }();
  EXPECT_EQ(moved, want);

  buffer().fill(0);
  map_display(layer(), 0);
  EXPECT_EQ(leaf->nY, 121) << "frozen";
  EXPECT_EQ(buffer(), want);
}

}  // namespace
}  // namespace zorban
