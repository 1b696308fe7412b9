#pragma once
// The timeline as a line of the status strip: the step and frame on show, then a bar of the
// session's steps from the history's first (the bar's left end) to the present (its right
// end), one column for each stretch of steps, with what happened in each: '|' a press, 'S' a
// snapshot saved, 'u' an undo or a redo, '<' a step back, and '#' the frame on show; '-' else.
// Where two fall in a column the later in that list shows.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/common/runs/history.h"

namespace host {

struct TimelineBar {
  std::uint32_t first = 0;
  std::uint32_t present = 0;
  std::vector<HistoryMark> marks{};
  std::vector<std::uint32_t> snapshots{};  // the steps they were saved at
  std::uint32_t on_show = 0;
  std::size_t frames_on_show = 0;  // the frames the session had shown by then
  friend bool operator==(const TimelineBar&, const TimelineBar&) = default;
};

struct TimelineText {
  std::string line;  // `columns` characters
  int bar_from;      // the bar's first column; it goes to the line's end
};
TimelineText timeline_text(const TimelineBar& bar, int columns);

}  // namespace host
