#pragma once
// Animation frames: one frame of an animation drawn as a list of sprite placements, from a
// direct set (elements name sprites, mirrored through the set's flip table) or a composite set
// (elements name composite pictures, never mirrored).

#include "src/assets/animation_records.h"

namespace zorban {

// Frame nFrame modulo the animation's frame count, with its origin at back-buffer (nX, nY);
// nRef non-zero mirrors a direct set's frame. A null set or animation draws nothing.
void ShowFrame(i16 nX, i16 nY, Near<ANIMINFO> pInfo, Near<ANIMATION> pAnimation, u16 nFrame,
               u16 nRef);

}  // namespace zorban
