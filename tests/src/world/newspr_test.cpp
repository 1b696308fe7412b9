/*
 * Tests how an animation frame is turned into sprites. ShowFrame gets a position, a sprite set, an
 * animation, a counter and a mirror flag; the tests draw the expected sprites directly and compare
 * whole back buffers. Small animations are built in the arena so that a chosen element can be
 * shown alone. Comparisons that two empty pictures could satisfy are backed by a check that
 * something was drawn.
 */
#include "src/world/newspr.h"

#include <algorithm>
#include <vector>

#include "src/display/sprite.h"
#include "tests/src/world/world_fixture.h"

namespace zorban {
namespace {

class ShowFrameTest : public WorldTest {
 protected:
  AssetsData& assets() { return memory->ds.assets; }
  template <class T>
  Near<T> ref(T& record) {
    return near_in(&memory->ds, &record);
  }

  // A record of the given value in the arena.
  template <class T>
  Near<T> in_arena(const T& value) {
    // The record is not freed by the tests that use it. It has to be reachable through a near
    // reference, which a C++ local would not be.
    Near<T> n{zorban::malloc(sizeof(T))};
    *n = value;
    return n;
  }

  // An animation of one-element frames over the given elements.
  Near<ANIMATION> one_element_frames(Near<ANIM> elements, u16 nMax, u16 nAdd = 0) {
    return in_arena(ANIMATION{.nMax = nMax, .nAdd = nAdd, .nFrames = 1, .pAnim = elements});
  }

  // The back buffer after fn ran on a clear one.
  template <class Fn>
  BackBuffer picture(Fn fn) {
    // The buffer is cleared before and after, so pictures do not depend on the order in which they
    // are taken; the result is a copy.
    buffer().fill(0);
    fn();
    BackBuffer b = buffer();
    buffer().fill(0);
    return b;
  }

  bool blank(const BackBuffer& b) {
    return std::all_of(b.begin(), b.end(), [](u8 v) { return v == 0; });
  }
};

TEST_F(ShowFrameTest, MirroredWaitElementUsesTheFlipTable) {
  // These checks pin the data from which the coordinates and sprite numbers below were worked out,
  // so changed data fails here first.
  ASSERT_EQ(assets().ZorbanFlip[9], 29);
  Near<ANIM> first = assets().ZorWait.pAnim;
  ASSERT_EQ(first->bX, 27);
  ASSERT_EQ(first->bY, 60);
  ASSERT_EQ(first->bObject, 9);
  Near<ANIMATION> anim = one_element_frames(first, 45);
  BackBuffer shown = picture([&] { ShowFrame(100, 40, ref(assets().Zorban), anim, 0, 1); });
  // Mirrored, the x offset becomes 37 instead of 27 and the flip table turns sprite 9 into 29. The
  // y offset stays 60, so both pictures are drawn at y 100.
  BackBuffer expected = picture([&] { Sprite(137, 100, assets().ZorbanFrames[29]); });
  EXPECT_FALSE(blank(expected));
  EXPECT_EQ(shown, expected);

  BackBuffer plain = picture([&] { ShowFrame(100, 40, ref(assets().Zorban), anim, 0, 0); });
  EXPECT_EQ(plain, picture([&] { Sprite(127, 100, assets().ZorbanFrames[9]); }));
}

TEST_F(ShowFrameTest, FrameIndexIsTheCounterModuloTheCycle) {
  struct Case {
    const char* name;
    ANIMINFO* set;
    ANIMATION* anim;
    u16 frame, same_as;
  };
  // The scorpion's cycle has 30 steps, so counter 59 shows the same as 59 - 30 = 29.
  const Case cases[] = {
      {"scorpion 30 is 0", &assets().Scorpion, &assets().ScoWalkLeft, 30, 0},
      {"scorpion 59 is 29", &assets().Scorpion, &assets().ScoWalkLeft, 59, 29},
      {"walk 24 is 0", &assets().Zorban, &assets().ZorWalkLeft, 24, 0},
      {"wait 1000 is 10", &assets().Zorban, &assets().ZorWait, 1000, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BackBuffer a = picture([&] { ShowFrame(60, 20, ref(*c.set), ref(*c.anim), c.frame, 0); });
    BackBuffer b = picture([&] { ShowFrame(60, 20, ref(*c.set), ref(*c.anim), c.same_as, 0); });
    EXPECT_FALSE(blank(a));
    EXPECT_EQ(a, b);
  }
  BackBuffer f29 =
      picture([&] { ShowFrame(60, 20, ref(assets().Scorpion), ref(assets().ScoWalkLeft), 29, 0); });
  BackBuffer f0 =
      picture([&] { ShowFrame(60, 20, ref(assets().Scorpion), ref(assets().ScoWalkLeft), 0, 0); });
  // Without a difference inside the cycle, the equal pictures above would prove nothing about the
  // counter.
  EXPECT_NE(f29, f0);
}

TEST_F(ShowFrameTest, CompositePictureDrawsItsPlacements) {
  // Picture 7: (0, 0, 29) (30, 12, 9) (2, 18, 7); nAdd shifts every sprite number.
  Near<ANIM> element = in_arena(ANIM{10, 20, 7});
  for (u16 nAdd : {0, 1}) {
    SCOPED_TRACE(testing::Message() << "nAdd " << nAdd);
    Near<ANIMATION> anim = one_element_frames(element, 1, nAdd);
    const auto& frames = assets().ScorpionFrames;
    BackBuffer expected = picture([&] {
      // Three offsets add up: the call's (40, 10), the element's (10, 20) and the placement's own.
      // The second sprite is at 40 + 10 + 30 = 80 and 10 + 20 + 12 = 42.
      Sprite(50, 30, frames[29 + nAdd]);
      Sprite(80, 42, frames[9 + nAdd]);
      Sprite(52, 48, frames[7 + nAdd]);
    });
    EXPECT_EQ(picture([&] { ShowFrame(40, 10, ref(assets().Scorpion), anim, 0, 0); }), expected);
    EXPECT_EQ(picture([&] { ShowFrame(40, 10, ref(assets().Scorpion), anim, 0, 1); }), expected)
        << "composite sets are never mirrored";
  }
}

TEST_F(ShowFrameTest, PicturePlacementsBelowTheWindowAreSkipped) {
  // Picture 11: (0, 0, 69) (32, 0, 1), then eleven placements at y offset 197.
  Near<ANIMATION> anim = one_element_frames(in_arena(ANIM{0, 0, 11}), 1);
  const auto& frames = assets().ScorpionFrames;
  // Just the first two placements are expected; those at y 197 must leave no pixel in the buffer.
  BackBuffer expected = picture([&] {
    Sprite(0, 0, frames[69]);
    Sprite(32, 0, frames[1]);
  });
  EXPECT_EQ(picture([&] { ShowFrame(0, 0, ref(assets().Scorpion), anim, 0, 0); }), expected);
}

TEST_F(ShowFrameTest, SpriteZeroOfTheHeroDrawsNothing) {
  // The element has a large x offset but sprite number 0, and it must stay empty with and without
  // mirroring.
  Near<ANIMATION> anim = one_element_frames(in_arena(ANIM{253, 0, 0}), 1);
  EXPECT_TRUE(blank(picture([&] { ShowFrame(50, 50, ref(assets().Zorban), anim, 0, 0); })));
  EXPECT_TRUE(blank(picture([&] { ShowFrame(50, 50, ref(assets().Zorban), anim, 0, 1); })));
}

TEST_F(ShowFrameTest, NoAnimationDrawsNothing) {
  // A null animation reference is accepted and leaves the buffer untouched.
  EXPECT_TRUE(blank(picture([&] { ShowFrame(50, 50, ref(assets().Zorban), {}, 0, 0); })));
}

}  // namespace
}  // namespace zorban
