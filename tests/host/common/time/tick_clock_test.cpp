#include "host/common/time/tick_clock.h"

#include <gtest/gtest.h>

namespace host {
namespace {

using std::chrono::hours;
using std::chrono::microseconds;
using std::chrono::seconds;

TEST(TickClock, TicksFallDueAtTheTimersRate) {
  struct Case {
    const char* name;
    microseconds elapsed;
    std::int64_t ticks;
  };
  // A tick lasts 54,925.4 microseconds.
  // clang-format off
  const Case cases[] = {
    {"start",             microseconds(0),        0},
    {"before the first",  microseconds(54925),    0},
    {"the first",         microseconds(54926),    1},
    {"a second",          seconds(1),             18},
    {"an hour",           hours(1),               65543},
    {"a day",             hours(24),              1573042},
    {"a year",            hours(24 * 365),        574160416},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ticks_in(c.elapsed), c.ticks);
  }
}

TEST(TickFeed, HandsOutEachTickOnce) {
  const Clock::time_point start{hours(2)};
  TickFeed feed(start);
  EXPECT_EQ(feed.take_due(start), 0);
  EXPECT_EQ(feed.take_due(start + seconds(1)), 18);
  EXPECT_EQ(feed.take_due(start + seconds(1)), 0);
  EXPECT_EQ(feed.take_due(start + microseconds(54926 * 19)), 1);
  // A reading before the last one hands out nothing and loses nothing.
  EXPECT_EQ(feed.take_due(start), 0);
  EXPECT_EQ(feed.take_due(start + hours(1)), 65543 - 19);
}

// While the PC is paused its timer stands still: the ticks of the pause never fall due.
TEST(TickFeed, AHeldTimerGoesOnWhereItStopped) {
  const Clock::time_point start{hours(2)};
  TickFeed feed(start);
  EXPECT_EQ(feed.take_due(start + seconds(1)), 18);
  feed.hold(hours(1));
  EXPECT_EQ(feed.take_due(start + hours(1) + seconds(1)), 0);
  EXPECT_EQ(feed.take_due(start + hours(1) + seconds(2)), 18);
}

// The timer follows the session's time: at 2x a second of the wall clock is two of the
// session's, at 1/2 half a one; a poll point taken at no speed adds the time it was given.
TEST(TickFeed, FollowsTheSessionsTimeAtAnySpeed) {
  const Clock::time_point start{hours(2)};
  TickFeed feed(start);
  EXPECT_EQ(feed.take_due(start + seconds(1), 2), 36);                        // 2 s: 36.4 ticks
  EXPECT_EQ(feed.take_due(start + seconds(2), 0.5), 45 - 36);                 // 2.5 s
  EXPECT_EQ(feed.take_due_after(start + seconds(2), seconds(10)), 227 - 45);  // 12.5 s
  EXPECT_EQ(feed.take_due(start + seconds(3), 1), 245 - 227);                 // 13.5 s
}

}  // namespace
}  // namespace host
