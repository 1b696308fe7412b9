#include "host/common/time/present_schedule.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/common/time/pacer.h"

namespace host {
namespace {

using std::chrono::duration_cast;
using std::chrono::microseconds;

// A display refreshing at 60 Hz whose presents wait for the refresh, and the program's frames
// at 70.086 a second: a second of frames, presented as the schedule says.
TEST(PresentSchedule, EachRefreshShowsTheNewestFinishedFrame) {
  const auto refresh = duration_cast<Clock::duration>(microseconds(16667));
  const Clock::time_point start{std::chrono::hours(1)};
  PresentSchedule schedule(refresh);
  Pacer pacer(kVgaFramesPerSecond);
  Clock::time_point now = start;
  Clock::time_point next_refresh = start;
  std::vector<Clock::time_point> finished, shown_finished_at;
  while (now < start + std::chrono::seconds(1)) {
    finished.push_back(now);
    Clock::time_point next_frame = now + pacer.wait_after_frame(now);
    if (schedule.presents(next_frame)) {
      while (next_refresh < now) next_refresh += refresh;
      shown_finished_at.push_back(now);
      schedule.presented(next_refresh);
      // The present came back at the refresh, before the next frame was due.
      ASSERT_LE(next_refresh, next_frame);
    }
    now = next_frame;
  }
  EXPECT_EQ(finished.size(), 71u);
  // About one present a refresh, never more, and frames left out only between refreshes.
  EXPECT_GE(shown_finished_at.size(), 58u);
  EXPECT_LE(shown_finished_at.size(), 61u);
  for (std::size_t i = 1; i < shown_finished_at.size(); ++i) {
    EXPECT_GE(shown_finished_at[i] - shown_finished_at[i - 1], refresh / 2) << i;
  }
}

TEST(PresentSchedule, AFrameIsLeftOutOnlyWhenItsSuccessorBeatsTheRefresh) {
  const Clock::time_point t{std::chrono::hours(1)};
  PresentSchedule schedule(std::chrono::milliseconds(16));
  EXPECT_TRUE(schedule.presents(t));
  schedule.presented(t);
  EXPECT_FALSE(schedule.presents(t + std::chrono::milliseconds(15)));
  EXPECT_TRUE(schedule.presents(t + std::chrono::milliseconds(16)));
}

}  // namespace
}  // namespace host
