/*
 * Compares both coordinates as signed words with strict bounds: -31 passes, -32 fails.
 */
#include "src/display/clip.h"

namespace zorban {

u16 Clip(i16 x, i16 y) {
  return lt_signed(w16(-32), u16(x)) && lt_signed(u16(x), 288) && lt_signed(w16(-32), u16(y)) &&
         lt_signed(u16(y), 168);
}

}  // namespace zorban
