#pragma once
// The system timer's tick from wall-clock time: the interval timer's 1,193,181.67 Hz input
// (3,579,545 / 3) divided by 65,536, about 18.2 ticks a second.

#include <chrono>
#include <cstdint>

#include "host/common/time/clock.h"

namespace host {

// Ticks that have fallen due in `elapsed` since the timer started.
std::int64_t ticks_in(std::chrono::microseconds elapsed);

// The ticks of a timer that started at `start`, handed out once each.
class TickFeed {
 public:
  explicit TickFeed(Clock::time_point start) : start_(start) {}

  // The ticks fallen due by `now` that were not handed out before.
  std::int64_t take_due(Clock::time_point now);
  // The timer stood still for `stopped`: its ticks come that much later.
  void hold(Clock::duration stopped) { start_ += stopped; }

 private:
  Clock::time_point start_;
  std::int64_t taken_ = 0;
};

}  // namespace host
