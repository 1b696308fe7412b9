#include "src/world/play.h"

#include <cstddef>
#include <cstring>
#include <iterator>

#include "src/assets/assets_data.h"
#include "src/base/binding.h"
#include "src/base/frame_data.h"
#include "src/ui/box.h"
#include "src/world/mapo.h"
#include "src/world/newspr.h"
#include "src/world/world_data.h"

namespace zorban {

namespace {

constexpr u16 kScorpionFrames = 30;
constexpr i16 kScorpionY = -26;
constexpr i16 kReentryBelow = -160;

// The fields are named by their offsets in PlayData: being packed, they need not be aligned,
// so they are only ever copied, never reached through a typed pointer.
struct Scorpion {
  std::size_t x;      // i16
  std::size_t frame;  // u16
  i16 walk;           // pixels left per frame
  i16 reentry;        // x once it has walked past kReentryBelow
};

template <class T>
T field(const PlayData& p, std::size_t at) {
  T value;
  std::memcpy(&value, reinterpret_cast<const u8*>(&p) + at, sizeof value);
  return value;
}

template <class T>
void set_field(PlayData& p, std::size_t at, T value) {
  std::memcpy(reinterpret_cast<u8*>(&p) + at, &value, sizeof value);
}

// clang-format off
// In drawing order.
constexpr Scorpion kParade[] = {
  // x                        frame                        walk reentry
  {offsetof(PlayData, xx6), offsetof(PlayData, Frame1), 4,   420},  // 1st
  {offsetof(PlayData, xx5), offsetof(PlayData, Frame2), 5,   300},  // 2nd
  {offsetof(PlayData, xx4), offsetof(PlayData, Frame3), 2,   500},  // 3rd
  {offsetof(PlayData, xx3), offsetof(PlayData, Frame4), 3,   700},  // 4th
  {offsetof(PlayData, xx2), offsetof(PlayData, Frame5), 3,   900},  // 5th
  {offsetof(PlayData, xx1), offsetof(PlayData, Frame6), 4,   800},  // 6th
};
// clang-format on
static_assert(std::size(kParade) == 6);

void draw_layer(MAP& layer) {
  map_display(layer_ref(layer), 1);
}

// The scorpions follow the scroll so that they keep their place in the main layer's world,
// then walk; past the left they re-enter far right of the window.
void advance_parade(PlayData& p) {
  u16 scrolled = u16(frame_data().mapx - p.oldmapx);
  p.oldmapx = frame_data().mapx;
  for (const Scorpion& s : kParade) {
    u16 frame = u16(field<u16>(p, s.frame) + 1);
    set_field<u16>(p, s.frame, frame >= kScorpionFrames ? 0 : frame);
    i16 x = i16(field<i16>(p, s.x) - i16(scrolled) - s.walk);
    set_field<i16>(p, s.x, x < kReentryBelow ? s.reentry : x);
  }
}

void draw_parade(const PlayData& p) {
  Near<ANIMINFO> set = near_of(&assets_data().Scorpion);
  Near<ANIMATION> walk = near_of(&assets_data().ScoWalkLeft);
  for (const Scorpion& s : kParade) {
    ShowFrame(field<i16>(p, s.x), kScorpionY, set, walk, field<u16>(p, s.frame), 0);
  }
}

}  // namespace

void PlayFrame() {
  WorldData& w = world_data();
  Print(near_of(w.szAboutMap), 0, 0);
  draw_layer(w.map4);
  draw_layer(w.map2);
  draw_layer(w.map3);
  advance_parade(w.play);
  draw_parade(w.play);
  draw_layer(w.map1);
}

}  // namespace zorban
