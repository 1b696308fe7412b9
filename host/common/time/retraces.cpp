#include "host/common/time/retraces.h"

#include <algorithm>

namespace host {

namespace {

constexpr std::int64_t kUnitsPerRetrace = 1'000'000;
// A key wait's pass in retrace units: 1 ms is 70,086 of them.
constexpr std::int64_t kPassUnits = kUnitsPerRetrace * kRetraceRate.per *
                                    std::chrono::milliseconds(kKeyWaitPass).count() /
                                    (kRetraceRate.seconds * 1000);
static_assert(kPassUnits == 70'086);

std::int64_t retraces_before(std::int64_t units) {
  return (units + kUnitsPerRetrace - 1) / kUnitsPerRetrace;
}

}  // namespace

Retraces RetraceClock::at_poll_point(pc::PollPoint point) {
  if (point == pc::PollPoint::frame_shown) {
    // Every retrace before now has been handed out, so the next is the latch.
    Retraces latched{shown_, shown_ + 1};
    now_ = shown_ * kUnitsPerRetrace;
    shown_ = latched.end;
    return latched;
  }
  now_ += kPassUnits;
  Retraces passed{shown_, std::max(shown_, retraces_before(now_))};
  shown_ = passed.end;
  return passed;
}

}  // namespace host
