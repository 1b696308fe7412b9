#pragma once
// The program's entry point, the frame loop and shutdown.

#include "src/base/word.h"

namespace zorban {

// A layer's scroll position.
struct LayerPosition {
  u16 nX;
  u16 nY;
  friend bool operator==(const LayerPosition&, const LayerPosition&) = default;
};

// The scroll positions of the three moving layers for the scene position (mapx, mapy); the
// far background never scrolls.
struct LayerPositions {
  LayerPosition map1;
  LayerPosition map2;
  LayerPosition map3;
};

LayerPositions layer_positions(u16 mapx, u16 mapy);

// Never returns: the process ends through Escape or after the loop, with exit code 0.
[[noreturn]] void Start();

}  // namespace zorban
