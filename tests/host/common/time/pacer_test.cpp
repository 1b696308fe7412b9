#include "host/common/time/pacer.h"

#include <gtest/gtest.h>

namespace host {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;

// The clock is the test's own: frames are shown at the times it chooses.
const Clock::time_point kStart{std::chrono::hours(1)};

TEST(Pacer, PunctualFramesAreDueEveryPeriodWithoutDrift) {
  Pacer pacer(kVgaFramesPerSecond);
  Clock::time_point now = kStart;
  for (int frame = 1; frame <= 70086; ++frame) now += pacer.wait_after_frame(now);
  // 70,086 frames take 1,000 seconds exactly, to rounding of one clock step.
  EXPECT_NEAR(double((now - kStart).count()),
              double(nanoseconds(std::chrono::seconds(1000)).count()), 1.0);
}

TEST(Pacer, WaitsOnlyForWhatIsLeftOfTheFrame) {
  Pacer pacer(50);
  EXPECT_EQ(pacer.wait_after_frame(kStart), milliseconds(20));
  EXPECT_EQ(pacer.wait_after_frame(kStart + milliseconds(35)), milliseconds(5));
  // A little late: no wait, and the next frame keeps its time.
  EXPECT_EQ(pacer.wait_after_frame(kStart + milliseconds(65)), milliseconds(0));
  EXPECT_EQ(pacer.wait_after_frame(kStart + milliseconds(70)), milliseconds(10));
}

TEST(Pacer, AFrameMoreThanAPeriodLateRestartsTheSchedule) {
  Pacer pacer(50);
  pacer.wait_after_frame(kStart);
  // Frames 2 and 3 were due at 20 and 40 ms; the missed ones are not rushed.
  EXPECT_EQ(pacer.wait_after_frame(kStart + milliseconds(500)), milliseconds(20));
  EXPECT_EQ(pacer.wait_after_frame(kStart + milliseconds(525)), milliseconds(15));
}

TEST(Pacer, ARateOfZeroNeverWaits) {
  Pacer pacer(0);
  EXPECT_EQ(pacer.wait_after_frame(kStart), Clock::duration::zero());
  EXPECT_EQ(pacer.wait_after_frame(kStart), Clock::duration::zero());
}

}  // namespace
}  // namespace host
