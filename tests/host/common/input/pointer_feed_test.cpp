#include "host/common/input/pointer_feed.h"

#include <gtest/gtest.h>

namespace host {
namespace {

constexpr DriverPoint kOver{100, 50, true};
constexpr DriverPoint kOff{-16, 50, false};
constexpr std::uint8_t kLeft = 1;
constexpr std::uint8_t kRight = 2;

TEST(PointerFeed, APressCountsOnlyOverTheScreenAndItsReleaseAlways) {
  PointerFeed feed;
  EXPECT_EQ(feed.take(kOff, kLeft, 0), std::nullopt);  // pressed beside the screen
  EXPECT_EQ(feed.take(kOver, 0, 0), (MouseReport{100, 50, 0}));
  EXPECT_EQ(feed.take(kOver, kRight, 0), (MouseReport{100, 50, kRight}));
  // The drag leaves the screen: still reported, at the nearest edge, and it ends there.
  EXPECT_EQ(feed.take(kOff, 0, 0), (MouseReport{-16, 50, kRight}));
  EXPECT_EQ(feed.take(kOff, 0, kRight), (MouseReport{-16, 50, 0}));
  EXPECT_EQ(feed.take(kOff, 0, 0), std::nullopt);
}

TEST(PointerFeed, LosingTheFocusLetsHeldButtonsGo) {
  PointerFeed feed;
  EXPECT_FALSE(feed.release_all());
  feed.take(kOver, kLeft | kRight, 0);
  EXPECT_TRUE(feed.release_all());
  EXPECT_EQ(feed.take(kOver, 0, 0), (MouseReport{100, 50, 0}));
}

}  // namespace
}  // namespace host
