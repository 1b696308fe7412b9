#include "src/world/play.h"

#include <iterator>

#include "src/editor/menu.h"
#include "src/frame/instance.h"
#include "src/frame/keys.h"
#include "src/ui/box.h"
#include "src/world/mapo.h"
#include "src/world/newspr.h"

namespace zorban {

namespace {

constexpr u16 kScorpionFrames = 30;
constexpr i16 kScorpionY = -26;
constexpr i16 kReentryBelow = -160;

struct Scorpion {
  i16 PlayData::*x;
  u16 PlayData::*frame;
  i16 walk;     // pixels left per frame
  i16 reentry;  // x once it has walked past kReentryBelow
};

// clang-format off
// In drawing order.
constexpr Scorpion kParade[] = {
  // x              frame             walk reentry
  {&PlayData::xx6, &PlayData::Frame1, 4,   420},  // 1st
  {&PlayData::xx5, &PlayData::Frame2, 5,   300},  // 2nd
  {&PlayData::xx4, &PlayData::Frame3, 2,   500},  // 3rd
  {&PlayData::xx3, &PlayData::Frame4, 3,   700},  // 4th
  {&PlayData::xx2, &PlayData::Frame5, 3,   900},  // 5th
  {&PlayData::xx1, &PlayData::Frame6, 4,   800},  // 6th
};
// clang-format on
static_assert(std::size(kParade) == 6);

void draw_layer(MAP& layer) {
  map_display(layer_ref(layer), 1);
}

// The scorpions follow the scroll so that they keep their place in the main layer's world,
// then walk; past the left they re-enter far right of the window.
void advance_parade(PlayData& p) {
  u16 scrolled = u16(ds().frame.mapx - p.oldmapx);
  p.oldmapx = ds().frame.mapx;
  for (const Scorpion& s : kParade) {
    u16 frame = u16(p.*s.frame + 1);
    p.*s.frame = frame >= kScorpionFrames ? 0 : frame;
    i16 x = i16(p.*s.x - i16(scrolled) - s.walk);
    p.*s.x = x < kReentryBelow ? s.reentry : x;
  }
}

void draw_parade(const PlayData& p) {
  Near<ANIMINFO> set = near_in(&ds(), &ds().assets.Scorpion);
  Near<ANIMATION> walk = near_in(&ds(), &ds().assets.ScoWalkLeft);
  for (const Scorpion& s : kParade) ShowFrame(p.*s.x, kScorpionY, set, walk, p.*s.frame, 0);
}

}  // namespace

void PlayFrame() {
  WorldData& w = ds().world;
  Print(near_in(&ds(), w.szAboutMap), 0, 0);
  draw_layer(w.map4);
  draw_layer(w.map2);
  draw_layer(w.map3);
  advance_parade(w.play);
  draw_parade(w.play);
  draw_layer(w.map1);
  if (ds().frame.key_table[kScanF12] != 0) {
    wait_key_release(kScanF12);
    w.play.bEdit = 1;
    ClearDisplay();
    show_dialog(ds().dialog.menu.header);
  }
}

}  // namespace zorban
