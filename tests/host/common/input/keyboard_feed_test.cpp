/*
 * Checks the bytes that presses and releases send between poll points. The feed remembers held
 * keys and holds back a release that comes in the same interval as its press, so that a short tap
 * is not over before the next poll point.
 */
#include "host/common/input/keyboard_feed.h"

#include <gtest/gtest.h>

#include "tests/host/common/input/usages.h"

namespace host {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(KeyboardFeed, RepeatedPressesRepeatTheMakeCodeAndReleaseOnce) {
  KeyboardFeed feed;
  EXPECT_EQ(feed.press(kP), Bytes{0x19});
  feed.next_poll_point();
  EXPECT_EQ(feed.press(kP), Bytes{0x19});
  feed.next_poll_point();
  EXPECT_EQ(feed.release(kP), Bytes{0x99});
  EXPECT_EQ(feed.release(kP), Bytes{});
}

TEST(KeyboardFeed, AReleaseWithoutItsPressSendsNothing) {
  KeyboardFeed feed;
  EXPECT_EQ(feed.release(kEnter), Bytes{});
}

TEST(KeyboardFeed, ATapBetweenTwoPollPointsIsReleasedAtTheNextOne) {
  KeyboardFeed feed;
  EXPECT_EQ(feed.press(kLeft), (Bytes{0xE0, 0x4B}));
  EXPECT_EQ(feed.release(kLeft), Bytes{});
  EXPECT_EQ(feed.release(kLeft), Bytes{});
  EXPECT_EQ(feed.next_poll_point(), (Bytes{0xE0, 0xCB}));
  EXPECT_EQ(feed.next_poll_point(), Bytes{});
  EXPECT_EQ(feed.release(kLeft), Bytes{});
}

TEST(KeyboardFeed, APressAfterATapKeepsTheKeyDown) {
  KeyboardFeed feed;
  feed.press(kP);
  feed.release(kP);
  // The second press cancels the release held back, so the poll point sends nothing and the later
  // release lets the key go.
  EXPECT_EQ(feed.press(kP), Bytes{0x19});
  EXPECT_EQ(feed.next_poll_point(), Bytes{});
  EXPECT_EQ(feed.release(kP), Bytes{0x99});
}

TEST(KeyboardFeed, LosingFocusReleasesEveryHeldKeyOnce) {
  KeyboardFeed feed;
  feed.press(kP);
  feed.press(kLeft);
  feed.press(kPause);
  feed.release(kLeft);  // a tap, held back
  // Pause is held too but has no release bytes; the others follow in the order they were pressed.
  EXPECT_EQ(feed.release_all(), (Bytes{0x99, 0xE0, 0xCB}));
  EXPECT_EQ(feed.release_all(), Bytes{});
  EXPECT_EQ(feed.next_poll_point(), Bytes{});
  EXPECT_EQ(feed.release(kP), Bytes{});
}

}  // namespace
}  // namespace host
