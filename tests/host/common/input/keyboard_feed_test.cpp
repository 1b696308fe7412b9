/*
 * Feeds KeyboardFeed a window's key events and poll points and checks which actions come out for
 * the PC. The rule behind most cases is that a press must last until a poll point has passed, so a
 * release that comes sooner is held back and returned by next_poll_point. Each test starts with
 * its own feed and passes the time in, so nothing depends on the real clock. Calls whose results
 * are not checked are there to bring the feed into the state under test.
 */
#include "host/common/input/keyboard_feed.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/host/common/input/usages.h"

namespace host {
namespace {

using Actions = std::vector<InputAction>;
using enum InputAction::Kind;
// The flag marks a code sent with the 0xE0 prefix, as for the grey Left key below.
constexpr KeyCode kPCode{false, 0x19};
constexpr KeyCode kLeftCode{true, 0x4B};
// The clock's zero point; only differences from it matter.
const Clock::time_point kNow{};

TEST(KeyboardFeed, RepeatedPressesRepeatTheMakeCodeAndReleaseOnce) {
  KeyboardFeed feed;
  EXPECT_EQ(feed.press(kP, false, false, kNow), (InputAction{press, kPCode}));
  // Without a poll point after the press, the release further down would be held back instead of
  // returned at once.
  feed.next_poll_point(kNow);
  // The second argument says that the event is a typematic repeat, which sends the make code again
  // while the key is down.
  EXPECT_EQ(feed.press(kP, true, false, kNow), (InputAction{press, kPCode}));
  feed.next_poll_point(kNow);
  EXPECT_EQ(feed.release(kP), (InputAction{release, kPCode}));
  EXPECT_EQ(feed.release(kP), std::nullopt);
}

TEST(KeyboardFeed, AReleaseWithoutItsPressSendsNothing) {
  KeyboardFeed feed;
  EXPECT_EQ(feed.release(kEnter), std::nullopt);
}

TEST(KeyboardFeed, ATapBetweenTwoPollPointsIsReleasedAtTheNextOne) {
  KeyboardFeed feed;
  EXPECT_EQ(feed.press(kLeft, false, false, kNow), (InputAction{press, kLeftCode}));
  EXPECT_EQ(feed.release(kLeft), std::nullopt);
  // A second release while the first is held back adds nothing: the poll point below still returns
  // just one.
  EXPECT_EQ(feed.release(kLeft), std::nullopt);
  EXPECT_EQ(feed.next_poll_point(kNow), (Actions{{release, kLeftCode}}));
  EXPECT_TRUE(feed.next_poll_point(kNow).empty());
  EXPECT_EQ(feed.release(kLeft), std::nullopt);
}

TEST(KeyboardFeed, APressAfterATapKeepsTheKeyDown) {
  KeyboardFeed feed;
  feed.press(kP, false, false, kNow);
  feed.release(kP);
  // The new press cancels the release that was waiting, so the next poll point lets nothing go and
  // the key needs a release of its own.
  EXPECT_EQ(feed.press(kP, false, false, kNow), (InputAction{press, kPCode}));
  EXPECT_TRUE(feed.next_poll_point(kNow).empty());
  EXPECT_EQ(feed.release(kP), (InputAction{release, kPCode}));
}

TEST(KeyboardFeed, LosingFocusReleasesEveryHeldKeyOnce) {
  KeyboardFeed feed;
  feed.press(kP, false, false, kNow);
  feed.press(kLeft, false, false, kNow);
  // Pause has no action for the PC, so it must not appear among the releases.
  feed.press(kPause, false, false, kNow);
  feed.release(kLeft);  // a tap, held back
  EXPECT_EQ(feed.release_all(), (Actions{{release, kPCode}, {release, kLeftCode}}));
  EXPECT_TRUE(feed.release_all().empty());
  // The held-back release of Left went out with release_all and must not come a second time.
  EXPECT_TRUE(feed.next_poll_point(kNow).empty());
  EXPECT_EQ(feed.release(kP), std::nullopt);
}

// A key down before the focus came, or only repeated since, is no press until it is let go.
TEST(KeyboardFeed, KeysDownBeforeTheFocusArePressesOnlyAfterTheirRelease) {
  KeyboardFeed feed;
  feed.down_before_focus({kEscape});
  EXPECT_EQ(feed.press(kEscape, false, false, kNow), std::nullopt);
  EXPECT_EQ(feed.press(kEscape, true, false, kNow), std::nullopt);
  EXPECT_EQ(feed.press(kP, true, false, kNow), std::nullopt) << "a repeat of a key not down";
  // This release sends nothing, but it ends the key's time as one held from before, so the next
  // press counts.
  EXPECT_EQ(feed.release(kEscape), std::nullopt);
  EXPECT_TRUE(feed.held_codes().empty());
  EXPECT_NE(feed.press(kEscape, false, false, kNow), std::nullopt);
  EXPECT_EQ(feed.held_codes(), std::vector<std::uint8_t>{0x01});
}

// An arrow given as a tap: one poll point's press, then held again only once it has been down
// kTapHeldAfter; its typematic repeats before that are none.
TEST(KeyboardFeed, ATapIsOnePollPointsPressUnlessHeldOnPastTheDelay) {
  using std::chrono::milliseconds;
  struct Case {
    const char* name;
    // Time from the press to the key's physical release, which the loop delivers at the first poll
    // point not earlier than that.
    milliseconds held_for;
    std::vector<std::string> given;  // per poll point, 20 ms apart, from the press on
  };
  const Case cases[] = {
      {"a tap", milliseconds(80), {"press", "release", "", "", "", ""}},
      {"let go within the poll point", milliseconds(5), {"press", "release", "", "", "", ""}},
      {"held on, its repeats presses again",
       milliseconds(300),
       {"press", "release", "", "", "", "", "", "", "", "", "", "", "", "press", "press", "release",
        ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeyboardFeed feed;
    // Each entry joins all that was sent for one poll point, so a release sent twice would read
    // "releaserelease" and fail.
    std::vector<std::string> given;
    auto name = [](const std::optional<InputAction>& a) {
      return !a ? std::string() : a->kind == press ? "press" : "release";
    };
    Clock::time_point t = kNow;
    given.push_back(name(feed.press(kDown, false, true, t)));
    bool down = true;
    for (std::size_t poll = 1; poll < c.given.size(); ++poll) {
      // Poll 4 is at 80 ms, where the 80 ms tap is let go. In the 300 ms case, repeats up to poll
      // 12 (240 ms) give nothing, polls 13 and 14 (260 and 280 ms) give presses, and poll 15
      // brings the release.
      Clock::time_point next = kNow + milliseconds(20) * poll;
      std::string step;
      if (down && next - kNow >= c.held_for) {
        step += name(feed.release(kDown));
        down = false;
      } else if (down) {
        step += name(feed.press(kDown, true, true, next));
      }
      // Runs after the poll point's own key event, so a release held back by that event still
      // falls into the same entry.
      for (const InputAction& a : feed.next_poll_point(next)) step += name(a);
      given.push_back(step);
    }
    EXPECT_EQ(given, c.given);
  }
}

}  // namespace
}  // namespace host
