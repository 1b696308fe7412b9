#pragma once
// LEAFPLAT: the leaf platform that travels up and down inside rLimit, pausing at each end.
// Its states: 0 moving down, 3 pausing at the bottom, 1 moving up, 2 pausing at the top.

#include "src/world/object.h"

namespace zorban {

// States shared with LEAFPLAT2, whose "down" is right and "up" is left.
inline constexpr u16 kLeafForward = 0;
inline constexpr u16 kLeafBack = 1;
inline constexpr u16 kLeafPauseAtStart = 2;
inline constexpr u16 kLeafPauseAtEnd = 3;
// The pause countdown set at each end; nSpeed is taken from it on each update.
inline constexpr u16 kLeafPause = 2;

// A LEAFPLAT with the standard values at (x, y), or null when the arena has no room.
Far<OBJECT> leafplat_construct(Far<OBJECT> self, u16 x, u16 y);
void leafplat_init(Far<OBJECT> self);
void leafplat_update(Far<OBJECT> self);
void leafplat_display(Far<OBJECT> self, u16 x, u16 y);
void leafplat_define(Far<OBJECT> self, u16 nStX, u16 nMinY, u16 nMaxY, u16 nSpd);

// One step of the back-and-forth movement of a coordinate between low and high: both
// platform classes run it, on nY or on nX.
void leaf_step(OBJECT& o, u16& position, u16 low, u16 high);
// Allocates a platform record, runs init on it and gives it the leaf and the standard values.
Far<OBJECT> construct_platform(void (*init)(Far<OBJECT>), u16 x, u16 y);

}  // namespace zorban
