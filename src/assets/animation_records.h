#pragma once
// The records of the animation tables: sets, animations, frame elements and the composite
// pictures built of several sprites.

#include <array>
#include <cstddef>

#include "src/base/refs.h"

namespace zorban {

// One frame element: a sprite number (direct sets) or a composite-picture number.
struct [[gnu::packed]] ANIM {
  u8 bX;
  u8 bY;
  u8 bObject;
};

// One composite picture: bNum + 1 consecutive placements from placement bAddr.
struct [[gnu::packed]] OBJHEADER {
  u8 bNum;
  u8 bAddr;
};

// One sprite of a composite picture, at an offset from the element's position.
struct [[gnu::packed]] SPROBJECT {
  u8 bX;
  u8 bY;
  u8 bSprite;
};

struct [[gnu::packed]] ANIMATION {
  u16 nMax;     // frames in the cycle
  u16 nAdd;     // added to the sprite numbers of composite pictures
  u16 nFrames;  // elements a frame
  Near<ANIM> pAnim;
};

struct [[gnu::packed]] ANIMINFO {
  Near<SpriteRef> pFrames;
  Near<u8> pFlip;  // direct sets: the mirror of each sprite number
  u16 nType;       // 1: composite set
  Near<OBJHEADER> pObjs;
};

// The frames of an animation, each Elements consecutive elements.
template <std::size_t Frames, std::size_t Elements>
using FrameTable = std::array<ANIM, Frames * Elements>;

// A composite-picture table: the 64 headers, then directly the placement list.
template <std::size_t Placements>
struct [[gnu::packed]] CompositePictures {
  std::array<OBJHEADER, 64> headers;
  std::array<SPROBJECT, Placements> placements;
};

static_assert(sizeof(ANIM) == 3 && sizeof(OBJHEADER) == 2 && sizeof(SPROBJECT) == 3);
static_assert(sizeof(ANIMATION) == 8 && offsetof(ANIMATION, pAnim) == 6);
static_assert(sizeof(ANIMINFO) == 8 && offsetof(ANIMINFO, nType) == 4);
static_assert(offsetof(CompositePictures<1>, placements) == 128);

}  // namespace zorban
