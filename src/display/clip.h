#pragma once
// The whole-sprite clip window.

#include "src/base/word.h"

namespace zorban {

// 1 when a sprite at (x, y) may show any pixel: -32 < x < 288 and -32 < y < 168.
u16 Clip(i16 x, i16 y);

}  // namespace zorban
