/*
 * Turns the moment a frame is shown into a wait, counting frames from a start that the first call
 * after construction or a rate change sets.
 */
#include "host/common/time/pacer.h"

#include <cmath>

namespace host {

Clock::time_point Pacer::due(std::int64_t frame) const {
  auto offset = std::chrono::duration<double>(double(frame) / frames_per_second_);
  return start_ + std::chrono::round<Clock::duration>(offset);
}

void Pacer::set_rate(double frames_per_second) {
  if (frames_per_second == frames_per_second_) return;
  frames_per_second_ = frames_per_second;
  started_ = false;
}

Clock::duration Pacer::wait_after_frame(Clock::time_point now) {
  if (frames_per_second_ <= 0) return Clock::duration::zero();
  if (!started_) {
    started_ = true;
    start_ = now;
    frame_ = 0;
  }
  ++frame_;
  Clock::time_point next = due(frame_);
  // At 50 frames a second the second call expects 40 ms; from 60 ms on it restarts and waits a
  // full 20 ms.
  if (now >= due(frame_ + 1)) {
    start_ = now;
    frame_ = 1;
    next = due(1);
  }
  return next > now ? next - now : Clock::duration::zero();
}

}  // namespace host
