#pragma once
// The play-mode frame: the four layers back to front with their objects moving, and the parade
// of six scorpions between the main layer and the foreground.

#include "src/base/refs.h"

namespace zorban {

// The play mode's globals; they keep their values across stays in edit mode.
struct [[gnu::packed]] PlayData {
  u8 bEdit = 0;  // non-zero: edit mode
  // Frame counters and screen x of the scorpions.
  u16 Frame1 = 0;
  u16 Frame2 = 8;
  u16 Frame3 = 12;
  u16 Frame4 = 23;
  u16 Frame5 = 27;
  u16 Frame6 = 19;
  i16 xx1 = 0;
  i16 xx2 = 0;
  i16 xx3 = 0;
  i16 xx4 = 0;
  i16 xx5 = 0;
  i16 xx6 = 0;
  // mapx at the previous play-mode frame.
  u16 oldmapx = 0;
};

void PlayFrame();

}  // namespace zorban
