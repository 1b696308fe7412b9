#include "src/editor/movemap.h"

#include "src/base/binding.h"
#include "src/base/frame_data.h"
#include "src/base/keys.h"

namespace zorban {

namespace {

constexpr u8 kScanUp = 0x48;
constexpr u8 kScanLeft = 0x4B;
constexpr u8 kScanRight = 0x4D;
constexpr u8 kScanDown = 0x50;
constexpr u16 kStep = 2;

}  // namespace

u16 clamp_scroll(u16 position) {
  return lt_signed(position, 0) ? 0 : position;
}

void MoveMap() {
  FrameData& f = frame_data();
  if (test_key(kScanLeft)) f.mapx = u16(f.mapx - kStep);
  if (test_key(kScanRight)) f.mapx = u16(f.mapx + kStep);
  if (test_key(kScanUp)) f.mapy = u16(f.mapy - kStep);
  if (test_key(kScanDown)) f.mapy = u16(f.mapy + kStep);
  f.mapx = clamp_scroll(f.mapx);
  f.mapy = clamp_scroll(f.mapy);
}

}  // namespace zorban
