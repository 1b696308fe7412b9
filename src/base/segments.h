#pragma once
// The program's segments on the emulated PC.

#include "pc/types.h"

namespace zorban {

inline constexpr pc::u16 kCodeSegment = 0x0800;  // routine references are offsets in it
inline constexpr pc::u16 kDataSegment = 0x1000;
inline constexpr pc::u16 kBackBufferSegment = 0x9000;
inline constexpr pc::u16 kVideoWindowSegment = 0xA000;
inline constexpr pc::u16 kTextSegment = 0xB000;
// A sprite reference is offset 0 in a segment of its own: kSpriteSegmentBase + sprite number.
inline constexpr pc::u16 kSpriteSegmentBase = 0x2000;

}  // namespace zorban
