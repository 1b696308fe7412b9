#pragma once
// A run's progress on the terminal: steps done, of how many, and the time left at the pace so
// far, on one line of standard error redrawn at most ten times a second and cleared at the
// end. Nothing is drawn when standard error is not a terminal.

#include <cstdint>
#include <optional>
#include <string>

#include "host/common/time/clock.h"

namespace host {

// The line for `done` of the steps first..last, `left` the estimate (none before it is known).
std::string progress_line(std::uint32_t first, std::uint32_t done, std::uint32_t last,
                          std::optional<Clock::duration> left);

class ProgressBar {
 public:
  ProgressBar(std::uint32_t first_step, std::uint32_t last_step);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void at_step(std::uint32_t step);

 private:
  bool shown_;
  std::uint32_t first_;
  std::uint32_t last_;
  Clock::time_point started_ = Clock::now();
  Clock::time_point drawn_{};
};

}  // namespace host
