#pragma once
// Tile-map layers: a grid of 32 x 32 tiles that repeats horizontally, a scroll position, and
// the head of the layer's object list. The grid is stored column by column, 12 cells a column.

#include "src/base/refs.h"
#include "src/world/object.h"

namespace zorban {

inline constexpr u16 kGridRows = 12;

struct [[gnu::packed]] MAP {
  Far<SpriteRef> lpMap;
  u16 nX;     // world x at the back buffer's left edge
  u16 nY;     // world y at its top row; the row index is taken signed
  u16 nMaxX;  // columns; the layer repeats every 32 * nMaxX pixels
  u16 nMaxY;  // rows from nMaxY on are never drawn
  OBJECT obFirst;
};

static_assert(sizeof(MAP) == 120 && offsetof(MAP, obFirst) == 12);

// The far reference of a layer record in the data segment.
Far<MAP> layer_ref(const MAP& layer);
// The head of the layer's object list.
Far<OBJECT> list_head(const MAP& layer);

void map_init(Far<MAP> self, Far<SpriteRef> lpMap);
void map_limit(Far<MAP> self, u16 maxx, u16 maxy);
void map_changepos(Far<MAP> self, u16 x, u16 y);
// Draws the visible tiles, then runs the layer's objects: Update first when bSprites is
// non-zero, then Display at the layer's scroll position.
void map_display(Far<MAP> self, u16 bSprites);

}  // namespace zorban
