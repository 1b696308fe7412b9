#include "host/common/time/retraces.h"

#include <gtest/gtest.h>

#include <vector>

namespace host {
namespace {

using pc::PollPoint;

struct PollPoints {
  const char* name;
  int frames_before;  // frame poll points, then
  int passes;         // passes of a key wait (1 ms each), then
  int frames_after;   // frame poll points
  std::int64_t retraces;
};

// A retrace is 1/70.086 s, 14.268 ms. Frames take a retrace each; a key wait's passes are
// 1 ms each, and the frame after it is latched at the next retrace after them.
// clang-format off
const PollPoints kRuns[] = {
  //  name                                     before passes after retraces
  {"frames only",                              11,    0,     0,    11},
  {"a pass shorter than the frame's retrace",  11,    1,     5,    16},
  {"14 passes end inside the next retrace",    11,    14,    5,    16},   // 14 ms < 14.268
  {"15 passes end in the one after",           11,    15,    5,    17},   // 15 ms > 14.268
  {"30 passes: two retraces and a bit",        11,    30,    20,   33},   // 30 ms = 2.1 retraces
  {"a run that starts inside a key wait",      0,     3,     1,    2},
};
// clang-format on

TEST(RetraceClock, EachRetraceOfTheRunIsHandedOutOnceInOrder) {
  for (const PollPoints& run : kRuns) {
    SCOPED_TRACE(run.name);
    RetraceClock clock;
    std::vector<PollPoint> points(std::size_t(run.frames_before), PollPoint::frame_shown);
    points.insert(points.end(), std::size_t(run.passes), PollPoint::key_wait);
    points.insert(points.end(), std::size_t(run.frames_after), PollPoint::frame_shown);
    std::int64_t next = 0;
    for (PollPoint point : points) {
      Retraces shown = clock.at_poll_point(point);
      EXPECT_EQ(shown.first, next);
      // A shown frame is on view at exactly one retrace before the next frame replaces it.
      if (point == PollPoint::frame_shown) {
        EXPECT_EQ(shown.count(), 1);
      }
      next = shown.end;
    }
    EXPECT_EQ(clock.retraces(), run.retraces);
  }
}

TEST(RetraceClock, AKeyWaitRepeatsTheLastFrameAtTheRetracesItSpans) {
  RetraceClock clock;
  clock.at_poll_point(PollPoint::frame_shown);
  // 100 passes of 1 ms after a frame latched at retrace 0: retraces 1 to 7 (7 x 14.268 ms =
  // 99.9 ms) pass during the wait, each at the pass under way then.
  std::int64_t during = 0;
  for (int pass = 0; pass < 100; ++pass) during += clock.at_poll_point(PollPoint::key_wait).count();
  EXPECT_EQ(during, 7);
  EXPECT_EQ(clock.at_poll_point(PollPoint::frame_shown).first, 8);
}

}  // namespace
}  // namespace host
