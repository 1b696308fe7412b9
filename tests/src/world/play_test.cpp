/*
 * Runs the play-mode frame on a freshly built scene and checks what one call does to the six
 * scorpions, the scroll position and the edit flag. In each frame a scorpion is moved by the
 * change in scroll since the last frame, then by its own step to the left, and its animation
 * counter advances. The last test goes through the editor's frame routine, with real key input, to
 * reach edit mode.
 */
#include "src/world/play.h"

#include <cstddef>
#include <cstring>

#include "pc/scan_codes.h"
#include "src/display/video.h"
#include "src/editor/editor.h"
#include "src/frame/int.h"
#include "src/world/mapo.h"
#include "src/world/player.h"
#include "src/world/scene.h"
#include "tests/src/world/world_fixture.h"

namespace zorban {
namespace {

struct ScorpionState {
  i16 xx1, xx2, xx3, xx4, xx5, xx6;
  u16 Frame1, Frame2, Frame3, Frame4, Frame5, Frame6;
  friend bool operator==(const ScorpionState&, const ScorpionState&) = default;
};

class Play : public WorldTest {
 protected:
  void SetUp() override { BuildScene(); }

  PlayData& play() { return world().play; }
  ScorpionState scorpions() {
    const PlayData& p = play();
    return {p.xx1,    p.xx2,    p.xx3,    p.xx4,    p.xx5,    p.xx6,
            p.Frame1, p.Frame2, p.Frame3, p.Frame4, p.Frame5, p.Frame6};
  }
  // A scorpion's field by its offset: packed, it need not be aligned.
  i16 word(std::size_t at) {
    i16 value;
    std::memcpy(&value, reinterpret_cast<const u8*>(&play()) + at, sizeof value);
    return value;
  }
  void set_word(std::size_t at, i16 value) {
    std::memcpy(reinterpret_cast<u8*>(&play()) + at, &value, sizeof value);
  }
};

TEST_F(Play, FirstFrame) {
  PlayFrame();
  // The steps per frame are 4, 3, 3, 2, 5 and 4 pixels, all starting from x 0, while the counters
  // start at different values.
  EXPECT_EQ(scorpions(), (ScorpionState{-4, -3, -3, -2, -5, -4, 1, 9, 13, 24, 28, 20}));
  EXPECT_EQ(play().bEdit, 0);
  const u8* text = pc.far_ptr({0, kTextSegment}, 4000);
  std::string row0;
  for (int i = 0; i < 20; ++i) row0 += char(text[2 * i]);
  EXPECT_EQ(row0, "About to display map");
}

TEST_F(Play, CounterAt29WrapsToZero) {
  play().Frame1 = 29;
  play().Frame6 = 30;
  PlayFrame();
  EXPECT_EQ(scorpions().Frame1, 0);
  EXPECT_EQ(scorpions().Frame6, 0) << "30 or more becomes 0";
}

TEST_F(Play, ReentryAfterWalkingPastTheLeft) {
  struct Case {
    std::size_t x;  // offset of the field in PlayData
    i16 before, after;
  };
  // The step is applied first, then the position is compared with -160: -155 - 5 gives exactly
  // -160 and stays, while -157 - 4 gives -161 and jumps to the scorpion's own re-entry position.
  const Case cases[] = {
      {offsetof(PlayData, xx5), -158, 300}, {offsetof(PlayData, xx5), -155, -160},
      {offsetof(PlayData, xx1), -157, 800}, {offsetof(PlayData, xx2), -158, 900},
      {offsetof(PlayData, xx3), -158, 700}, {offsetof(PlayData, xx4), -159, 500},
      {offsetof(PlayData, xx6), -157, 420},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    set_word(c.x, c.before);
    PlayFrame();
    EXPECT_EQ(word(c.x), c.after);
  }
}

TEST_F(Play, ScorpionsFollowTheScrollInTheSameFrame) {
  frame().key_table[pc::scan::kO] = 1;
  PlayFrame();  // the player turns left
  ScorpionState before = scorpions();
  PlayFrame();  // the player walks: mapx -= 2
  EXPECT_EQ(frame().mapx, 65534);
  // The scroll went down by 2, so the scorpions shift right by 2 before taking their own step.
  EXPECT_EQ(scorpions().xx1, before.xx1 + 2 - 4);
  EXPECT_EQ(scorpions().xx5, before.xx5 + 2 - 5);
  // The braces make a copy, because the test macro binds its arguments by reference, which a
  // packed field does not allow.
  EXPECT_EQ(u16{play().oldmapx}, 65534);
}

TEST_F(Play, ScrollDuringEditModeAppliesAtOnce) {
  PlayFrame();
  frame().mapx = 100;
  PlayFrame();
  // The whole jump of 100 is taken in one frame: -4 from the first frame, -100 for the scroll and
  // -4 for the new step.
  EXPECT_EQ(scorpions().xx1, -4 - 100 - 4);
  EXPECT_EQ(scorpions().xx4, -2 - 100 - 2);
}

// Lets F12 go after a few key-wait polls.
class ReleaseF12 : public pc::Host {
 public:
  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override {
    // The count rises only at key-wait polls, since the first condition guards the increment. The
    // key is released at the third.
    if (point == pc::PollPoint::key_wait && ++waits == 3)
      pc.feed_scan_code(pc::scan::kF12 | pc::scan::kBreakBit);
  }
  int waits = 0;
};

// F12 is read by the frame routine right after the play-mode frame.
TEST_F(Play, F12AfterTheFrameWaitsForTheReleaseThenEntersEditMode) {
  SetupSVGA();
  SetMode(0x13);
  InitInts();
  ReleaseF12 host;
  pc.set_host(&host);
  pc.feed_scan_code(pc::scan::kF12);
  // Lets the interrupt handler take the scan code, so the key already counts as down when the
  // editor starts. This poll point is not a key wait and leaves the host's count at 0.
  pc.poll(pc::PollPoint::frame_shown);
  ASSERT_EQ(frame().key_table[pc::scan::kF12], 1);

  Editor(layer_ref(world().map3));
  // Exactly 3 means that the wait ended with the release.
  EXPECT_EQ(host.waits, 3);
  EXPECT_EQ(play().bEdit, 1);
  const u8* text = pc.far_ptr({0, kTextSegment}, 4000);
  // The menu stands from row 1 on; row 0 lost the frame's message.
  for (int i = 0; i < 160; i += 2) ASSERT_EQ(text[i], 0) << "text screen cleared, cell " << i;
  // The host is a local object, so it must be detached before it goes out of scope.
  pc.set_host(nullptr);
}

}  // namespace
}  // namespace zorban
