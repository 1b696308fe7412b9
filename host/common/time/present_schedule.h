#pragma once
// Which finished frames to present when the display shows a picture at each refresh (vsync)
// while the program keeps its own rate: at 70.086 frames a second on a 60 Hz display some
// frames are never seen, and a frame whose successor is finished before the next refresh is
// one of them. So a frame is presented only when the next one is due after that refresh, and
// each refresh shows the newest finished frame.

#include "host/common/time/clock.h"

namespace host {

class PresentSchedule {
 public:
  explicit PresentSchedule(Clock::duration refresh_period) : refresh_period_(refresh_period) {}

  // A frame is finished and the next one is due at `next_frame`: whether to present this one.
  bool presents(Clock::time_point next_frame) const { return next_frame >= next_refresh_; }
  // A present came back at `now`, just after a refresh (it waits for it).
  void presented(Clock::time_point now) { next_refresh_ = now + refresh_period_; }

 private:
  Clock::duration refresh_period_;
  Clock::time_point next_refresh_{};
};

}  // namespace host
