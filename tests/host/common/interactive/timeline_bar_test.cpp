// The timeline's line: each step falls in column (step - first) * columns / (steps in the
// session), the marks of one column ranked press, snapshot, travel, step back, the frame on
// show.

#include "host/common/interactive/timeline_bar.h"

#include <gtest/gtest.h>

#include <string>

#include "host/common/interactive/status_strip.h"

namespace host {
namespace {

using Kind = HistoryMark::Kind;

TEST(TimelineBar, MarksFallInTheColumnsOfTheirSteps) {
  struct Case {
    const char* name;
    TimelineBar bar;
    std::string line;
  };
  // 20 columns: "step 0, frame 0 " takes 16, leaving a bar of 4 for the cases of 8 steps (2
  // steps a column).
  const Case kCases[] = {
      {"the frame on show at the start", {0, 7, {}, {}, 0, 0}, "step 0, frame 0 #---"},
      {"a press, an undo, a step back",
       {0, 7, {{2, Kind::press}, {4, Kind::undo}, {7, Kind::back}}, {}, 0, 0},
       "step 0, frame 0 #|u<"},
      {"a press and a step back in one column: the step back",
       {0, 7, {{6, Kind::press}, {7, Kind::back}}, {}, 0, 0},
       "step 0, frame 0 #--<"},
      {"a snapshot over a press, under an undo",
       {0, 7, {{2, Kind::press}, {4, Kind::undo}}, {3, 5}, 0, 0},
       "step 0, frame 0 #Su-"},
      {"the frame on show over a redo",
       {0, 7, {{5, Kind::redo}}, {}, 4, 0},
       "step 4, frame 0 --#-"},
      {"a history from a snapshot's step on",
       {100, 107, {{99, Kind::press}, {101, Kind::press}}, {}, 107, 0},
       "step 107, frame 0 |#"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    TimelineText text = timeline_text(c.bar, 20);
    EXPECT_EQ(text.line, c.line);
    EXPECT_EQ(text.line.size(), 20u);
    EXPECT_EQ(text.bar_from, int(c.line.rfind(' ')) + 1);
  }
}

TEST(TimelineBar, TheStripSaysWhereItsBarIs) {
  Strip strip = strip_lines({.paused = true, .timeline = TimelineBar{0, 99, {}, {}, 99, 50}});
  ASSERT_TRUE(strip.timeline);
  EXPECT_EQ(strip.timeline->line, 1);
  EXPECT_EQ(strip.timeline->from_column, 18);
  EXPECT_EQ(strip.lines[1].substr(0, 18), "step 99, frame 50 ");
  EXPECT_EQ(strip.lines[1].back(), '#');
  EXPECT_FALSE(strip_lines({.paused = true}).timeline);
}

}  // namespace
}  // namespace host
