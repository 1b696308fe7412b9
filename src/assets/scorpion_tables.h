/*
 * Holds constant data reached through three levels of index: an element of a walk frame names a
 * picture, the picture's header selects a run of placements, and each placement names an entry of
 * the sprite table. In frame 0, for example, the element {66, 80, 7} leads to picture 7, whose
 * header {2, 9} covers placements 9 to 11 and so sprites 29, 9 and 7. The links are bare
 * positions, so moving a sprite or a picture within its table means renumbering whatever points at
 * it.
 */
#pragma once
// The scorpion's composite animation set: its 80 sprites, the composite pictures that
// assemble them, and the walk.

#include "src/assets/animation_records.h"
#include "src/assets/sprite_refs.h"

namespace zorban {

namespace scorpion {

using namespace sprite;

// clang-format off
inline constexpr SpriteTable<80> kFrames = sprite_refs<80>({
  SCOCHR1_0X0, SCOCHR1_1X0, SCOCHR1_2X0, SCOCHR1_3X0, SCOCHR1_4X0, SCOCHR1_5X0, SCOCHR1_6X0, SCOCHR1_7X0, SCOCHR1_8X0, SCOCHR1_9X0,  //  0
  SCOCHR1_0X1, SCOCHR1_1X1, SCOCHR1_2X1, SCOCHR1_3X1, SCOCHR1_4X1, SCOCHR1_5X1, SCOCHR1_6X1, SCOCHR1_7X1, SCOCHR1_8X1, SCOCHR1_9X1,  // 10
  SCOCHR1_0X2, SCOCHR1_1X2, SCOCHR1_2X2, SCOCHR1_3X2, SCOCHR1_4X2, SCOCHR1_5X2, SCOCHR1_6X2, SCOCHR1_7X2, SCOCHR1_8X2, SCOCHR1_9X2,  // 20
  SCOCHR1_0X3, SCOCHR1_1X3, SCOCHR1_2X3, SCOCHR1_3X3, SCOCHR1_4X3, SCOCHR1_5X3, SCOCHR1_6X3, SCOCHR1_7X3, SCOCHR1_8X3, SCOCHR1_9X3,  // 30
  SCOCHR1_0X4, SCOCHR1_1X4, SCOCHR1_2X4, SCOCHR1_3X4, SCOCHR1_4X4, SCOCHR1_5X4, SCOCHR1_6X4, SCOCHR1_7X4, SCOCHR1_8X4, SCOCHR1_9X4,  // 40
  SCOCHR1_0X5, SCOCHR1_1X5, SCOCHR1_2X5, SCOCHR1_3X5, SCOCHR1_4X5, SCOCHR1_5X5, SCOCHR1_6X5, SCOCHR1_7X5, SCOCHR1_8X5, SCOCHR1_9X5,  // 50
  SCOCHR2_0X0, SCOCHR2_1X0, SCOCHR2_2X0, SCOCHR2_3X0, SCOCHR2_4X0, SCOCHR2_5X0, SCOCHR2_6X0, SCOCHR2_7X0, SCOCHR2_8X0, SCOCHR2_9X0,  // 60
  SCOCHR2_0X1, SCOCHR2_1X1, SCOCHR2_2X1, SCOCHR2_3X1, SCOCHR2_4X1, SCOCHR2_5X1, SCOCHR2_6X1, SCOCHR2_7X1, SCOCHR2_8X1, SCOCHR2_9X1,  // 70
});

// bNum is the number of placements less one, and bAddr is the index of the first in the shared
// list. Picture 13, {5, 36}, takes placements 36 to 41: sprites 20 to 22 at height 0 and 30 to 32
// at height 32. One more placement in picture 7 would need its bNum raised to 3, the bAddr of
// pictures 8 to 24 raised by one and the size 108 raised to 109. Pictures share sprites freely:
// 17, 22, 23 and 24 have the same upper row, 43 to 45, and differ in the lower one.
inline constexpr CompositePictures<108> kObjects = {
  .headers = {{
    // bNum bAddr
    { 1,    0},  // picture  0
    { 1,    2},  // picture  1
    { 0,    4},  // picture  2
    { 0,    5},  // picture  3
    { 0,    6},  // picture  4
    { 0,    7},  // picture  5
    { 0,    8},  // picture  6
    { 2,    9},  // picture  7
    { 2,   12},  // picture  8
    { 2,   15},  // picture  9
    { 2,   18},  // picture 10
    {12,   21},  // picture 11
    { 1,   34},  // picture 12
    { 5,   36},  // picture 13
    { 5,   42},  // picture 14
    { 5,   48},  // picture 15
    { 5,   54},  // picture 16
    { 5,   60},  // picture 17
    { 5,   66},  // picture 18
    { 5,   72},  // picture 19
    { 5,   78},  // picture 20
    { 5,   84},  // picture 21
    { 5,   90},  // picture 22
    { 5,   96},  // picture 23
    { 5,  102},  // picture 24
  }},
  .placements = {{
    // bX  bY  bSprite
    { 0,   0,  0}, {32,   0,  1},                                                                // picture  0
    { 0,   0, 69}, {32,   0,  1},                                                                // picture  1
    { 0,   0,  2},                                                                               // picture  2
    { 0,   0,  3},                                                                               // picture  3
    { 0,   0,  4},                                                                               // picture  4
    { 0,   0,  5},                                                                               // picture  5
    { 0,   0,  6},                                                                               // picture  6
    { 0,   0, 29}, {30,  12,  9}, { 2,  18,  7},                                                 // picture  7
    { 0,   0, 39}, {30,  12,  9}, { 2,  18,  7},                                                 // picture  8
    { 0,   0, 49}, {30,  12,  9}, { 2,  18,  7},                                                 // picture  9
    { 0,   0, 59}, {30,  12,  9}, { 2,  18,  7},                                                 // picture 10
    { 0,   0, 69}, {32,   0,  1},                                                                // picture 11
    {42, 197,  0}, {42, 197,  0}, {42, 197,  0}, {42, 197,  0}, {42, 197,  0}, {42, 197,  0},    //   continued
    {42, 197,  0}, {42, 197,  0}, {42, 197,  0}, {42, 197,  0}, {42, 197,  0},                   //   continued
    { 0,   0, 79}, {32,   0,  1},                                                                // picture 12
    { 0,   0, 20}, {32,   0, 21}, {64,   0, 22}, { 2,  32, 30}, {30,  32, 31}, {62,  32, 32},    // picture 13
    { 0,   0, 23}, {32,   0, 24}, {64,   0, 25}, { 0,  32, 33}, {32,  32, 34}, {64,  32, 35},    // picture 14
    { 0,   0, 26}, {32,   0, 27}, {64,   0, 28}, { 2,  32, 36}, {32,  32, 37}, {64,  32, 38},    // picture 15
    { 0,   0, 40}, {32,   0, 41}, {64,   0, 42}, { 0,  32, 50}, {32,  32, 51}, {64,  32, 52},    // picture 16
    { 0,   0, 43}, {32,   0, 44}, {64,   0, 45}, { 0,  32, 53}, {32,  32, 54}, {64,  32, 55},    // picture 17
    { 0,   0, 46}, {32,   0, 47}, {64,   0, 48}, { 0,  32, 56}, {32,  32, 57}, {64,  32, 58},    // picture 18
    { 0,   0, 60}, {32,   0, 61}, {64,   0, 62}, { 0,  32, 70}, {32,  32, 71}, {64,  32, 72},    // picture 19
    { 0,   0, 63}, {32,   0, 64}, {64,   0, 65}, { 0,  32, 73}, {32,  32, 74}, {64,  32, 75},    // picture 20
    { 0,   0, 66}, {32,   0, 67}, {64,   0, 68}, { 2,  32, 73}, {34,  32, 74}, {66,  32, 75},    // picture 21
    { 0,   0, 43}, {32,   0, 44}, {64,   0, 45}, { 0,  32, 16}, {32,  32, 17}, {64,  32, 18},    // picture 22
    { 0,   0, 43}, {32,   0, 44}, {64,   0, 45}, { 0,  32, 13}, {32,  32, 14}, {64,  32, 15},    // picture 23
    { 0,   0, 43}, {32,   0, 44}, {64,   0, 45}, { 0,  32, 10}, {32,  32, 11}, {64,  32, 12},    // picture 24
  }},
};
// clang-format on

// Each picture's placements follow the previous picture's.
constexpr bool pictures_are_consecutive() {
  // Index at which the next picture has to start; after the last picture it is the number of
  // placements used.
  unsigned next = 0;
  for (unsigned p = 0; p < 25; ++p) {
    // A larger bAddr would leave a gap and a smaller one would overlap the picture before.
    if (kObjects.headers[p].bAddr != next) return false;
    // The 1u turns bNum into a count: picture 11 starts at 21 and takes 12 + 1 = 13, so picture 12
    // has to start at 34.
    next += kObjects.headers[p].bNum + 1u;
  }
  // The last picture starts at 102 and takes 6, which gives 108; placements left over at the end
  // fail here.
  return next == kObjects.placements.size();
}
// Checked while compiling, so a miscounted header stops the build instead of showing a neighbour's
// sprites.
static_assert(pictures_are_consecutive());

// Two frames are written out below, which leaves room for 29 in the included list.
inline constexpr u16 kWalkFrames = 31;
// Frames lie end to end without separators, so element i of frame n is entry n * 11 + i. Element 3
// of frame 1 is entry 14, {116, 72, 2}, the same picture as element 3 of frame 0 but 2 lower. A
// missing element would shift the body parts of the frames after it.
inline constexpr u16 kWalkElements = 11;

// clang-format off
inline constexpr FrameTable<kWalkFrames, kWalkElements> kWalkLeft = {{
  // bX  bY  picture, in the same order of body parts every frame
  {32,  80, 19}, {56, 134,  6}, {90, 128,  6}, {116,  70,  2}, {116,  48,  3}, {96,  40,  4},
  {60,  46,  0}, {66,  80,  7}, {36, 126,  5}, {108, 134,  5}, { 0,  94, 17},                    // frame 0
  {34,  78, 19}, {58, 134,  6}, {88, 128,  6}, {116,  72,  2}, {116,  50,  3}, {96,  40,  4},
  {60,  44,  0}, {66,  82,  7}, {34, 128,  5}, {110, 134,  5}, { 0,  98, 17},                    // frame 1
#include "src/assets/scorpion_walk_left.inc"
}};
// clang-format on

}  // namespace scorpion

}  // namespace zorban
