/*
 * Draws one animation frame by turning its elements into Sprite calls. ShowFrame finds the frame's
 * run of elements; a direct set draws one sprite for each, while a composite set sends each
 * through draw_composite, which expands it into further placements. The tables are reached by
 * offset and index through entry, which does no range check.
 */
#include "src/world/newspr.h"

#include "src/display/sprite.h"

namespace zorban {

namespace {

constexpr u16 kComposite = 1;
constexpr u16 kCompositeHeaders = 64;
// Mirroring reflects an element's x offset about this point of the frame.
constexpr u8 kMirrorAxis = 64;

template <class T>
const T& entry(u16 base, u16 index) {
  return *Near<T>{u16(base + index * sizeof(T))};
}

SpriteRef sprite_of(const ANIMINFO& info, u16 number) {
  return entry<SpriteRef>(info.pFrames.off, number);
}

void draw_composite(const ANIMINFO& info, const ANIMATION& anim, i16 x, i16 y, u8 picture) {
  const OBJHEADER& h = entry<OBJHEADER>(info.pObjs.off, picture);
  // The placement table begins right after the 64 headers.
  u16 placements = u16(info.pObjs.off + kCompositeHeaders * sizeof(OBJHEADER));
  // bNum is the index of the last placement, not a count: 0 still draws one.
  for (u16 k = 0; k <= h.bNum; ++k) {
    const SPROBJECT& p = entry<SPROBJECT>(placements, u16(h.bAddr + k));
    Sprite(i16(x + p.bX), i16(y + p.bY), sprite_of(info, u16(p.bSprite + anim.nAdd)));
  }
}

}  // namespace

void ShowFrame(i16 nX, i16 nY, Near<ANIMINFO> pInfo, Near<ANIMATION> pAnimation, u16 nFrame,
               u16 nRef) {
  if (!pInfo || !pAnimation) return;
  const ANIMINFO& info = *pInfo;
  const ANIMATION& anim = *pAnimation;
  bool mirror = nRef != 0;
  // Frame 7 of a 3-frame animation with 4 elements a frame is frame 1, so its elements start at 4.
  u16 first = u16(umod(nFrame, anim.nMax, "the animation's frame count") * anim.nFrames);
  for (u16 k = 0; k < anim.nFrames; ++k) {
    const ANIM& e = entry<ANIM>(anim.pAnim.off, u16(first + k));
    if (info.nType == kComposite) {
      draw_composite(info, anim, i16(nX + e.bX), i16(nY + e.bY), e.bObject);
    } else if (!mirror) {
      Sprite(i16(nX + e.bX), i16(nY + e.bY), sprite_of(info, e.bObject));
    } else {
      i8 d = i8(u8(kMirrorAxis - e.bX));
      // An offset of 10 becomes 64 - 10 = 54; y is unchanged.
      i8 dy = i8(e.bY);
      u8 flipped = entry<u8>(info.pFlip.off, e.bObject);
      Sprite(i16(nX + d), i16(nY + dy), sprite_of(info, flipped));
    }
  }
}

}  // namespace zorban
