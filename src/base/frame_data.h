#pragma once
// The program frame's part of the data segment. It sits in the base because every module
// reads the scene position (mapx, mapy) or the key table.

#include "src/base/refs.h"

namespace zorban {

struct [[gnu::packed]] FrameData {
  u16 quit = 0;
  u16 mapx = 0;
  u16 mapy = 0;
  char szPcx[10] = "panel.pcx";
  u8 key_table[128] = {};
  u8 old_21 = 0;
  pc::FarAddr oldclkint{};
  pc::FarAddr oldkeyint{};
};

// The bound instance's frame part.
FrameData& frame_data();

}  // namespace zorban
