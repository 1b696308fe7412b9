#include "host/sdl/tick_clock.h"

namespace host::sdl {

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
  return whole * kTickDenominator + rest * kTickDenominator / kTickNumerator;
}

}  // namespace host::sdl
