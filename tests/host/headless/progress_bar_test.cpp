/*
 * Compares the text of the progress line, bar, step count and time left, with exact strings for
 * ordinary runs and for the edges of the range.
 */
#include "host/headless/progress_bar.h"

#include <gtest/gtest.h>

namespace host {
namespace {

using std::chrono::seconds;

TEST(ProgressLine, FillsTheBarByTheStepsDoneOfTheRunsOwn) {
  struct Case {
    const char* name;
    std::uint32_t first, done, last;
    std::optional<Clock::duration> left;
    const char* line;
  };
  // The bar has 30 cells and counts from the first step: 1010 in a run from 1000 to 1030 is 10 of
  // 30 steps, so 10 cells. Past the end it stays full, and a run of no steps leaves it empty.
  const Case cases[] = {
      {"half way", 0, 50, 100, seconds(72),
       "[###############---------------] step 50 of 100, 1:12 left"},
      {"from a snapshot's step", 1000, 1010, 1030, seconds(5),
       "[##########--------------------] step 1010 of 1030, 0:05 left"},
      {"before the pace is known", 0, 0, 100, std::nullopt,
       "[------------------------------] step 0 of 100"},
      // A run that ends by Escape goes a few steps past the Escape's.
      {"past the last step", 0, 12, 10, std::nullopt,
       "[##############################] step 12 of 10"},
      {"a run of no steps", 7, 7, 7, std::nullopt, "[------------------------------] step 7 of 7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(progress_line(c.first, c.done, c.last, c.left), c.line);
  }
}

}  // namespace
}  // namespace host
