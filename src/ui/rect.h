#pragma once
// RECT: four 16-bit words. Objects keep corners in them; controls and dialogs keep a
// position and a size (width in nRight, height in nBottom).

#include "src/base/word.h"

namespace zorban {

struct [[gnu::packed]] RECT {
  u16 nLeft = 0;
  u16 nTop = 0;
  u16 nRight = 0;
  u16 nBottom = 0;
  friend bool operator==(const RECT&, const RECT&) = default;
};

static_assert(sizeof(RECT) == 8);

}  // namespace zorban
