/*
 * Converts elapsed time to whole timer ticks and hands each out once: both entry points advance
 * the session's time and the wall mark, then fresh() returns the ticks due beyond those taken.
 */
#include "host/common/time/tick_clock.h"

#include <algorithm>

namespace host {

namespace {
// A tick lasts kTickNumerator / kTickDenominator microseconds.
constexpr std::int64_t kTickNumerator = 3 * 65536 * std::int64_t(1000000);
constexpr std::int64_t kTickDenominator = 3579545;
}  // namespace

std::int64_t ticks_in(std::chrono::microseconds elapsed) {
  // Split so the product never overflows, however long the run.
  std::int64_t us = elapsed.count();
  std::int64_t whole = us / kTickNumerator;
  std::int64_t rest = us % kTickNumerator;
  // The first term is exact, so only the rest is rounded down: one second gives 3579545000000 /
  // 196608000000 = 18.
  return whole * kTickDenominator + rest * kTickDenominator / kTickNumerator;
}

std::int64_t TickFeed::take_due(Clock::time_point now, double speed) {
  // A reading not past wall_ adds nothing, so hold() delays ticks by moving wall_ ahead.
  if (now > wall_) {
    session_ += std::chrono::duration_cast<Clock::duration>((now - wall_) * speed);
    wall_ = now;
  }
  return fresh();
}

std::int64_t TickFeed::take_due_after(Clock::time_point now, Clock::duration took) {
  session_ += took;
  wall_ = std::max(wall_, now);
  return fresh();
}

std::int64_t TickFeed::fresh() {
  std::int64_t due = ticks_in(std::chrono::duration_cast<std::chrono::microseconds>(session_));
  std::int64_t fresh = due > taken_ ? due - taken_ : 0;
  taken_ += fresh;
  return fresh;
}

}  // namespace host
