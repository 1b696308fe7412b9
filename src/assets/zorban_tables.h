/*
 * Supplies the hero's sprites and animation frames as compile-time constants. The sprite table and
 * the mirror table go by the same sprite number, so the order of the first fixes the meaning of
 * the second and of the numbers in the frames. Frame lists come from included files, while their
 * lengths are constants here; the two have to change together. Each table is a flat run of
 * elements, and only the fixed count of 8 tells where a frame begins.
 */
#pragma once
// The hero's direct animation set: his 121 body-part sprites (entry 0 is no sprite), the
// mirror of each, and his frame tables of 8 elements a frame.

#include "src/assets/animation_records.h"
#include "src/assets/sprite_refs.h"

namespace zorban {

namespace hero {

using namespace sprite;
// Fills entry 0 of the sprite table, which sprite_refs then leaves as the null reference 0:0.
// Without this entry, sprite numbers would begin at 0 and each would be one off.
inline constexpr u16 NONE = kNoSprite;
// The stride of the hero's tables: frame n begins at element n * 8, so frame 5 begins at element
// 40.
inline constexpr u16 kElements = 8;

// Fixes the stride, so that a table's type varies only in its number of frames.
template <u16 StoredFrames>
using Frames = FrameTable<StoredFrames, kElements>;

// clang-format off
inline constexpr SpriteTable<122> kFrames = sprite_refs<122>({
  NONE,        ZORBAN_1X0,  ZORBAN_2X0,  ZORBAN_3X0,  ZORBAN_4X0,  ZORBAN_5X0,  ZORBAN_6X0,  ZORBAN_7X0,  ZORBAN_8X0,  ZORBAN_9X0,  //   0
  ZORBAN_10X0, ZORBAN_11X0, ZORBAN_12X0, ZORBAN_13X0, ZORBAN_14X0, ZORBAN_15X0, ZORBAN_16X0, ZORBAN_17X0, ZORBAN_18X0, ZORBAN_19X0,  //  10
  ZORBAN_0X1,  ZORBAN_1X1,  ZORBAN_2X1,  ZORBAN_3X1,  ZORBAN_4X1,  ZORBAN_5X1,  ZORBAN_6X1,  ZORBAN_7X1,  ZORBAN_8X1,  ZORBAN_9X1,  //  20
  ZORBAN_10X1, ZORBAN_11X1, ZORBAN_12X1, ZORBAN_13X1, ZORBAN_14X1, ZORBAN_15X1, ZORBAN_16X1, ZORBAN_17X1, ZORBAN_18X1, ZORBAN_19X1,  //  30
  ZORBAN_0X2,  ZORBAN_1X2,  ZORBAN_2X2,  ZORBAN_3X2,  ZORBAN_4X2,  ZORBAN_5X2,  ZORBAN_6X2,  ZORBAN_7X2,  ZORBAN_8X2,  ZORBAN_9X2,  //  40
  ZORBAN_10X2, ZORBAN_11X2, ZORBAN_12X2, ZORBAN_13X2, ZORBAN_14X2, ZORBAN_15X2, ZORBAN_16X2, ZORBAN_17X2, ZORBAN_18X2, ZORBAN_19X2,  //  50
  ZORBAN_0X3,  ZORBAN_1X3,  ZORBAN_2X3,  ZORBAN_3X3,  ZORBAN_4X3,  ZORBAN_5X3,  ZORBAN_6X3,  ZORBAN_7X3,  ZORBAN_8X3,  ZORBAN_9X3,  //  60
  ZORBAN_10X3, ZORBAN_11X3, ZORBAN_12X3, ZORBAN_13X3, ZORBAN_14X3, ZORBAN_15X3, ZORBAN_16X3, ZORBAN_17X3, ZORBAN_18X3, ZORBAN_19X3,  //  70
  ZORBAN_0X4,  ZORBAN_1X4,  ZORBAN_2X4,  ZORBAN_3X4,  ZORBAN_4X4,  ZORBAN_5X4,  ZORBAN_6X4,  ZORBAN_7X4,  ZORBAN_8X4,  ZORBAN_9X4,  //  80
  ZORBAN_10X4, ZORBAN_11X4, ZORBAN_12X4, ZORBAN_13X4, ZORBAN_14X4, ZORBAN_15X4, ZORBAN_16X4, ZORBAN_17X4, ZORBAN_18X4, ZORBAN_19X4,  //  90
  ZORBAN_0X5,  ZORBAN_1X5,  ZORBAN_2X5,  ZORBAN_3X5,  ZORBAN_4X5,  ZORBAN_5X5,  ZORBAN_6X5,  ZORBAN_7X5,  ZORBAN_8X5,  ZORBAN_9X5,  // 100
  ZORBAN_10X5, ZORBAN_11X5, ZORBAN_12X5, ZORBAN_13X5, ZORBAN_14X5, ZORBAN_15X5, ZORBAN_16X5, ZORBAN_17X5, ZORBAN_18X5, ZORBAN_19X5,  // 110
  ZORBAN_0X6,  ZORBAN_15X6,  // 120
});

// The number of the sprite that mirrors each sprite number.
inline constexpr std::array<u8, 121> kFlip = {
#include "src/assets/zorban_flip.inc"
};

// Frames stored a table.
inline constexpr u16 kAttackLowFrames = 14;
// These counts are part of the table types, so a changed count also changes the size of the table
// and of any record that stores one.
inline constexpr u16 kAttack2Frames = 16;
inline constexpr u16 kAttackFrames = 16;
inline constexpr u16 kBalanceFrames = 16;
inline constexpr u16 kBikeLeftFrames = 16;
inline constexpr u16 kDeathFrames = 32;
inline constexpr u16 kDownLeftFrames = 24;
inline constexpr u16 kFallFrames = 25;
inline constexpr u16 kFireLeftFrames = 15;
inline constexpr u16 kJump1Frames = 27;
inline constexpr u16 kJump2Frames = 13;
inline constexpr u16 kJumpAttackFrames = 13;
inline constexpr u16 kRunLeftFrames = 25;
// 40 frames of 8 make 320 elements.
inline constexpr u16 kStarsFrames = 40;
inline constexpr u16 kUNALFrames = 16;
inline constexpr u16 kUnderFrames = 32;
inline constexpr u16 kUNMLFrames = 33;
// The longest of the hero's tables: 46 * 8 = 368 elements.
inline constexpr u16 kWaitFrames = 46;
// The scorpion has a constant of the same name with the value 31; the namespaces keep them apart.
inline constexpr u16 kWalkFrames = 25;
inline constexpr u16 kWalkLeftFrames = 25;

// The outer braces open the table and the inner ones its array, so the included file holds nothing
// but elements separated by commas. Too many elements fail to compile, but too few are accepted
// and the rest take their default values, so count them against the constant.
inline constexpr Frames<kAttackLowFrames> kAttackLow = {{
#include "src/assets/zorban_attack_low.inc"
}};
inline constexpr Frames<kAttack2Frames> kAttack2 = {{
#include "src/assets/zorban_attack2.inc"
}};
inline constexpr Frames<kAttackFrames> kAttack = {{
#include "src/assets/zorban_attack.inc"
}};
inline constexpr Frames<kBalanceFrames> kBalance = {{
#include "src/assets/zorban_balance.inc"
}};
inline constexpr Frames<kBikeLeftFrames> kBikeLeft = {{
#include "src/assets/zorban_bike_left.inc"
}};
inline constexpr Frames<kDeathFrames> kDeath = {{
#include "src/assets/zorban_death.inc"
}};
inline constexpr Frames<kDownLeftFrames> kDownLeft = {{
#include "src/assets/zorban_down_left.inc"
}};
inline constexpr Frames<kFallFrames> kFall = {{
#include "src/assets/zorban_fall.inc"
}};
inline constexpr Frames<kFireLeftFrames> kFireLeft = {{
#include "src/assets/zorban_fire_left.inc"
}};
inline constexpr Frames<kJump1Frames> kJump1 = {{
#include "src/assets/zorban_jump1.inc"
}};
inline constexpr Frames<kJump2Frames> kJump2 = {{
#include "src/assets/zorban_jump2.inc"
}};
inline constexpr Frames<kJumpAttackFrames> kJumpAttack = {{
#include "src/assets/zorban_jump_attack.inc"
}};
// Has the same length as the walk tables, but its own constant, so either can change alone.
inline constexpr Frames<kRunLeftFrames> kRunLeft = {{
#include "src/assets/zorban_run_left.inc"
}};
inline constexpr Frames<kStarsFrames> kStars = {{
#include "src/assets/zorban_stars.inc"
}};
inline constexpr Frames<kUNALFrames> kUNAL = {{
#include "src/assets/zorban_unal.inc"
}};
inline constexpr Frames<kUnderFrames> kUnder = {{
#include "src/assets/zorban_under.inc"
}};
inline constexpr Frames<kUNMLFrames> kUNML = {{
#include "src/assets/zorban_unml.inc"
}};
inline constexpr Frames<kWaitFrames> kWait = {{
#include "src/assets/zorban_wait.inc"
}};
inline constexpr Frames<kWalkFrames> kWalk = {{
#include "src/assets/zorban_walk.inc"
}};
// 25 frames make 200 elements, and the last frame begins at element 192.
inline constexpr Frames<kWalkLeftFrames> kWalkLeft = {{
#include "src/assets/zorban_walk_left.inc"
}};
// clang-format on

}  // namespace hero

}  // namespace zorban
