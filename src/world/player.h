#pragma once
// PLAYER: the hero, walking left on O and right on P while the scene scrolls with him.
// States: 0 walking left, 1 walking right, 2 standing.

#include "pc/scan_codes.h"
#include "src/world/object.h"

namespace zorban {

inline constexpr u16 kPlayerWalkLeft = 0;
inline constexpr u16 kPlayerWalkRight = 1;
inline constexpr u16 kPlayerStand = 2;

// A standing player facing right at (x, y), or null when the arena has no room.
Far<OBJECT> player_construct(Far<OBJECT> self, u16 x, u16 y);
void player_init(Far<OBJECT> self);
// One step of the state machine; walking also moves mapx.
void player_update(Far<OBJECT> self);
void player_define(Far<OBJECT> self, u16 nStX, u16 nMinY, u16 nMaxY, u16 nSpd);

}  // namespace zorban
