#pragma once
// Frame pacing by wall-clock time. Frame n of a run is due at start + n / rate, computed from
// the start each time, so rounding never adds up to drift. A frame that comes more than one
// period late restarts the schedule from that moment instead of rushing the frames it missed
// (after a key wait, or a stall of the window).

#include <cstdint>

#include "host/common/time/clock.h"
#include "host/common/time/retraces.h"

namespace host {

// The refresh rate of the 320 x 200 mode.
inline constexpr double kVgaFramesPerSecond = double(kRetraceRate.per) / kRetraceRate.seconds;

class Pacer {
 public:
  // A rate of 0 paces nothing.
  explicit Pacer(double frames_per_second) : frames_per_second_(frames_per_second) {}

  // A new rate from the next frame on (a schedule of its own).
  void set_rate(double frames_per_second);
  // Called as a frame is shown: how long to wait before the next one starts.
  Clock::duration wait_after_frame(Clock::time_point now);

 private:
  Clock::time_point due(std::int64_t frame) const;

  double frames_per_second_;
  bool started_ = false;
  Clock::time_point start_;
  std::int64_t frame_ = 0;
};

}  // namespace host
