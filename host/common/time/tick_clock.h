#pragma once
// The system timer's tick from wall-clock time: the interval timer's 1,193,181.67 Hz input
// (3,579,545 / 3) divided by 65,536, about 18.2 ticks a second.

#include <chrono>
#include <cstdint>

#include "host/common/time/clock.h"

namespace host {

// Ticks that have fallen due in `elapsed` since the timer started.
std::int64_t ticks_in(std::chrono::microseconds elapsed);

// The ticks of a timer that started at `start` and follows the session's own time, handed out
// once each. The session's time runs as the wall clock times the session's speed; a poll point
// taken without regard to the wall clock (as fast as it goes, a frame at a time) takes the
// time it would at 1x.
class TickFeed {
 public:
  explicit TickFeed(Clock::time_point start) : wall_(start) {}

  // The ticks fallen due by `now`, the wall clock having run at `speed` since the last look,
  // that were not handed out before.
  std::int64_t take_due(Clock::time_point now, double speed = 1);
  // The same when `took` of the session's time has passed since the last look.
  std::int64_t take_due_after(Clock::time_point now, Clock::duration took);
  // The timer stood still for `stopped`: its ticks come that much later.
  void hold(Clock::duration stopped) { wall_ += stopped; }

 private:
  std::int64_t fresh();

  Clock::time_point wall_;
  Clock::duration session_{};
  std::int64_t taken_ = 0;
};

}  // namespace host
