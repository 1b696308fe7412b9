#include "host/common/input/keyboard_feed.h"

#include <gtest/gtest.h>

#include "tests/host/common/input/usages.h"

namespace host {
namespace {

using Actions = std::vector<InputAction>;
using enum InputAction::Kind;
constexpr KeyCode kPCode{false, 0x19};
constexpr KeyCode kLeftCode{true, 0x4B};

TEST(KeyboardFeed, RepeatedPressesRepeatTheMakeCodeAndReleaseOnce) {
  KeyboardFeed feed;
  EXPECT_EQ(feed.press(kP), (InputAction{press, kPCode}));
  feed.next_poll_point();
  EXPECT_EQ(feed.press(kP), (InputAction{press, kPCode}));
  feed.next_poll_point();
  EXPECT_EQ(feed.release(kP), (InputAction{release, kPCode}));
  EXPECT_EQ(feed.release(kP), std::nullopt);
}

TEST(KeyboardFeed, AReleaseWithoutItsPressSendsNothing) {
  KeyboardFeed feed;
  EXPECT_EQ(feed.release(kEnter), std::nullopt);
}

TEST(KeyboardFeed, ATapBetweenTwoPollPointsIsReleasedAtTheNextOne) {
  KeyboardFeed feed;
  EXPECT_EQ(feed.press(kLeft), (InputAction{press, kLeftCode}));
  EXPECT_EQ(feed.release(kLeft), std::nullopt);
  EXPECT_EQ(feed.release(kLeft), std::nullopt);
  EXPECT_EQ(feed.next_poll_point(), (Actions{{release, kLeftCode}}));
  EXPECT_TRUE(feed.next_poll_point().empty());
  EXPECT_EQ(feed.release(kLeft), std::nullopt);
}

TEST(KeyboardFeed, APressAfterATapKeepsTheKeyDown) {
  KeyboardFeed feed;
  feed.press(kP);
  feed.release(kP);
  EXPECT_EQ(feed.press(kP), (InputAction{press, kPCode}));
  EXPECT_TRUE(feed.next_poll_point().empty());
  EXPECT_EQ(feed.release(kP), (InputAction{release, kPCode}));
}

TEST(KeyboardFeed, LosingFocusReleasesEveryHeldKeyOnce) {
  KeyboardFeed feed;
  feed.press(kP);
  feed.press(kLeft);
  feed.press(kPause);
  feed.release(kLeft);  // a tap, held back
  EXPECT_EQ(feed.release_all(), (Actions{{release, kPCode}, {release, kLeftCode}}));
  EXPECT_TRUE(feed.release_all().empty());
  EXPECT_TRUE(feed.next_poll_point().empty());
  EXPECT_EQ(feed.release(kP), std::nullopt);
}

}  // namespace
}  // namespace host
