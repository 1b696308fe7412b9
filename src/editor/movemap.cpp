/*
 * Steps the scroll position by the arrow keys held and then stops it at 0, a limit MouseInt shares
 * for right drags.
 */
#include "src/editor/movemap.h"

#include "pc/scan_codes.h"
#include "src/base/binding.h"
#include "src/base/frame_data.h"
#include "src/base/keys.h"

namespace zorban {

namespace {

constexpr u16 kScrollStep = 2;

}  // namespace

u16 clamp_scroll(u16 position) {
  // Position 1 less 2 wraps to 65535, which reads as -1 and becomes 0.
  return lt_signed(position, 0) ? 0 : position;
}

void MoveMap() {
  FrameData& f = frame_data();
  if (test_key(pc::scan::kLeft)) f.mapx = u16(f.mapx - kScrollStep);
  if (test_key(pc::scan::kRight)) f.mapx = u16(f.mapx + kScrollStep);
  if (test_key(pc::scan::kUp)) f.mapy = u16(f.mapy - kScrollStep);
  if (test_key(pc::scan::kDown)) f.mapy = u16(f.mapy + kScrollStep);
  f.mapx = clamp_scroll(f.mapx);
  f.mapy = clamp_scroll(f.mapy);
}

}  // namespace zorban
