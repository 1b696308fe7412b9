#pragma once
// The monitor's vertical retraces over a run's poll points, as the window paces the program:
// a page shown at a frame poll point is latched at the next retrace, the first after the last
// frame's, and the program goes on from that retrace; each pass of a key wait takes
// kKeyWaitPass. So a page stays on view for every retrace that passes during a key wait, while
// the text screen shows what the program wrote by each.

#include <chrono>
#include <cstdint>

#include "pc/pc.h"

namespace host {

// The 320 x 200 mode's refresh, 70.086 retraces a second, as a fraction.
struct RetraceRate {
  int per = 70086;
  int seconds = 1000;
};
inline constexpr RetraceRate kRetraceRate{};

// A clip of a session's last seconds: thirty seconds of retraces, rounded up to a whole one.
inline constexpr std::int64_t kPastRetraces =
    (30 * std::int64_t{kRetraceRate.per} + kRetraceRate.seconds - 1) / kRetraceRate.seconds;

inline constexpr auto kKeyWaitPass = std::chrono::milliseconds(1);

// Retraces [first, end), counted from a run's first poll point.
struct Retraces {
  std::int64_t first = 0;
  std::int64_t end = 0;
  std::int64_t count() const { return end - first; }
};

class RetraceClock {
 public:
  // The retraces at which the monitor shows the screens as they stand at this poll point.
  Retraces at_poll_point(pc::PollPoint point);
  // The retraces handed out so far.
  std::int64_t retraces() const { return shown_; }

 private:
  std::int64_t now_ = 0;  // in units of a millionth of a retrace
  std::int64_t shown_ = 0;
};

}  // namespace host
