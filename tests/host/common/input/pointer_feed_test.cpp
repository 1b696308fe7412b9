#include "host/common/input/pointer_feed.h"

#include <gtest/gtest.h>

namespace host {
namespace {

constexpr DriverPoint kOver{100, 50, true};
constexpr DriverPoint kOff{-16, 50, false};
constexpr std::uint8_t kLeftButton = 1;
constexpr std::uint8_t kRightButton = 2;

TEST(PointerFeed, APressCountsOnlyOverTheScreenAndItsReleaseAlways) {
  PointerFeed feed;
  EXPECT_EQ(feed.take(kOff, kLeftButton, 0), std::nullopt);  // pressed beside the screen
  EXPECT_EQ(feed.take(kOver, 0, 0), (MouseReport{100, 50, 0}));
  EXPECT_EQ(feed.take(kOver, kRightButton, 0), (MouseReport{100, 50, kRightButton}));
  // The drag leaves the screen: still reported, at the nearest edge, and it ends there.
  EXPECT_EQ(feed.take(kOff, 0, 0), (MouseReport{-16, 50, kRightButton}));
  EXPECT_EQ(feed.take(kOff, 0, kRightButton), (MouseReport{-16, 50, 0}));
  EXPECT_EQ(feed.take(kOff, 0, 0), std::nullopt);
}

TEST(PointerFeed, LosingTheFocusLetsHeldButtonsGo) {
  PointerFeed feed;
  EXPECT_FALSE(feed.release_all());
  feed.take(kOver, kLeftButton | kRightButton, 0);
  EXPECT_TRUE(feed.release_all());
  EXPECT_EQ(feed.take(kOver, 0, 0), (MouseReport{100, 50, 0}));
}

}  // namespace
}  // namespace host
