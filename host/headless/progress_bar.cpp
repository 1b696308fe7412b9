/*
 * Draws a progress bar by rewriting one terminal line in place. Whether to draw is settled once,
 * at construction; at_step then limits how often it draws and works out the time left,
 * progress_line builds the text, and the destructor wipes it.
 */
#include "host/headless/progress_bar.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace host {

namespace {

constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
constexpr int kBarCells = 30;

std::string minutes_and_seconds(Clock::duration d) {
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(d).count();
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld", static_cast<long long>(seconds / 60),
                static_cast<long long>(seconds % 60));
  return text;
}

}  // namespace

std::string progress_line(std::uint32_t first, std::uint32_t done, std::uint32_t last,
                          std::optional<Clock::duration> left) {
  // At least 1, so a run of no steps does not divide by zero. Steps 100 to 300 at step 150 give 50
  // * 30 / 200 = 7 filled cells.
  std::uint64_t of = std::max<std::uint64_t>(1, last - first);
  std::uint64_t part = std::min<std::uint64_t>(done - first, of);
  int cells = int(part * kBarCells / of);
  std::string line = "[" + std::string(std::size_t(cells), '#') +
                     std::string(std::size_t(kBarCells - cells), '-') + "] step " +
                     std::to_string(done) + " of " + std::to_string(last);
  line += left ? ", " + minutes_and_seconds(*left) + " left" : "";
  return line;
}

ProgressBar::ProgressBar(std::uint32_t first_step, std::uint32_t last_step)
    : shown_(::isatty(STDERR_FILENO) == 1), first_(first_step), last_(last_step) {}

ProgressBar::~ProgressBar() {
  if (shown_ && drawn_ != Clock::time_point{}) std::fputs("\r\033[K", stderr);
}

void ProgressBar::at_step(std::uint32_t step) {
  if (!shown_) return;
  Clock::time_point now = Clock::now();
  if (now - drawn_ < kRedrawEvery) return;
  drawn_ = now;
  std::optional<Clock::duration> left;
  // The pace counts from first_: 10 s for 50 steps with 150 to go gives 30 s. The bounds avoid a
  // division by zero and an unsigned wrap.
  if (step > first_ && step <= last_) left = (now - started_) * (last_ - step) / (step - first_);
  std::fprintf(stderr, "\r\033[K%s", progress_line(first_, step, last_, left).c_str());
  std::fflush(stderr);
}

}  // namespace host
