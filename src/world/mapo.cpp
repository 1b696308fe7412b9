/*
 * Draws one tile layer into the back buffer, then runs the objects linked behind the layer's head
 * record. map_init sets the grid, provisional bounds and a zero scroll position, so map_limit has
 * to come after it. map_changepos sets the scroll position that tiles and objects share.
 */
#include "src/world/mapo.h"

#include "src/base/binding.h"
#include "src/display/sprite.h"
#include "src/display/video.h"
#include "src/ui/box.h"
#include "src/world/world_data.h"

namespace zorban {

namespace {

constexpr u16 kInitialBound = 32000;
constexpr u16 kTileSize = 32;
constexpr u16 kScreenColumns = 10;
constexpr u16 kScreenRows = 6;
constexpr u16 kTileRowBytes = kTileSize * kScreenWidth;

SpriteRef grid_cell(const MAP& m, u16 column, u16 row) {
  // Column 2, row 3 is index 27.
  u16 index = u16(column * kGridRows + row);
  return *Far<SpriteRef>{u16(m.lpMap.off + index * sizeof(SpriteRef)), m.lpMap.seg};
}

// Tiles are run at their offset without the whole-sprite clip: their own row test drops the
// rows above and below the back buffer's picture.
void draw_tiles(const MAP& m) {
  u16 dx = m.nX & (kTileSize - 1);
  u16 dy = m.nY & (kTileSize - 1);
  // Wraps below zero when the view starts inside a tile: at nX 70, nY 40 the first tile lies 6
  // pixels left and 8 rows up. Later 16-bit additions wrap back.
  u16 o = u16(-(dy * kScreenWidth) - dx);
  // The signed shift turns nY -1 into row -1; dy is then 31, so row 0 starts one line down.
  u16 yline = asr(m.nY, 5);
  u16 column = umod(lsr(m.nX, 5), m.nMaxX, "the layer's width in tiles");
  for (u16 c = 0; c < kScreenColumns; ++c) {
    for (u16 k = 0; k < kScreenRows; ++k) {
      // Rows above the grid have a negative index, a large unsigned number.
      u16 row = u16(yline + k);
      if (row >= m.nMaxY) continue;
      SpriteRef tile = grid_cell(m, column, row);
      // A zero segment marks an empty cell.
      if (tile.seg == 0) continue;
      draw_sprite(tile, u16(o + k * kTileRowBytes));
    }
    o = u16(o + kTileSize);
    if (++column == m.nMaxX) column = 0;
  }
}

void run_objects(const MAP& m, u16 bSprites) {
  ListWalk walk;
  // The link is read after the node has run, so a change its Update makes to lpNext counts in the
  // same pass.
  for (Far<OBJECT> node = walk.next(m.obFirst.lpNext); node.off != 0;
       node = walk.next(node->lpNext)) {
    if (bSprites != 0) call(node->Mptr_OBJECT->Update, node);
    call(node->Mptr_OBJECT->Display, node, m.nX, m.nY);
  }
}

}  // namespace

Far<MAP> layer_ref(const MAP& layer) {
  return Far<MAP>::in_data_segment(near_of(&layer));
}

Far<OBJECT> list_head(const MAP& layer) {
  return Far<OBJECT>::in_data_segment(near_of(&layer.obFirst));
}

void map_init(Far<MAP> self, Far<SpriteRef> lpMap) {
  MAP& m = *self;
  m.lpMap = lpMap;
  m.nMaxX = kInitialBound;
  m.nMaxY = kInitialBound;
  Print(near_of(world_data().szGotMap), 40, 0);
  m.nX = 0;
  m.nY = 0;
}

void map_limit(Far<MAP> self, u16 maxx, u16 maxy) {
  self->nMaxX = maxx;
  // With maxy 12, rows 0 to 10 can be drawn.
  self->nMaxY = u16(maxy - 1);
}

void map_changepos(Far<MAP> self, u16 x, u16 y) {
  self->nX = x;
  self->nY = y;
}

void map_display(Far<MAP> self, u16 bSprites) {
  const MAP& m = *self;
  draw_tiles(m);
  run_objects(m, bSprites);
}

}  // namespace zorban
