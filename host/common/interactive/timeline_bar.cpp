/*
 * Lays the session's steps out over the columns left beside a label, then writes what happened
 * over a row of '-'. Since put replaces a character only by one of higher rank, the result does
 * not depend on the order of the calls.
 */
#include "host/common/interactive/timeline_bar.h"

#include <algorithm>

namespace host {

namespace {

int rank(char c) {
  switch (c) {
    case '|':
      return 1;
    case 'S':
      return 2;
    case 'u':
      return 3;
    case '<':
      return 4;
    case '#':
      return 5;
    default:
      return 0;
  }
}

char mark_of(HistoryMark::Kind kind) {
  switch (kind) {
    case HistoryMark::Kind::press:
      return '|';
    case HistoryMark::Kind::undo:
    case HistoryMark::Kind::redo:
      return 'u';
    case HistoryMark::Kind::back:
      break;
  }
  return '<';
}

}  // namespace

TimelineText timeline_text(const TimelineBar& bar, int columns) {
  std::string label =
      "step " + std::to_string(bar.on_show) + ", frame " + std::to_string(bar.frames_on_show) + " ";
  int bar_columns = std::max(1, columns - int(label.size()));
  std::string line(std::size_t(bar_columns), '-');
  std::uint64_t span = std::uint64_t(bar.present - bar.first) + 1;
  auto put = [&](std::uint32_t step, char c) {
    if (step < bar.first || step > bar.present) return;
    // The span counts both ends, so the present stays inside the bar: for steps 0 to 99 in 50
    // columns, step 99 falls in column 49. The product is taken in 64 bits, as it may not fit in
    // 32.
    auto column = std::size_t((step - bar.first) * std::uint64_t(bar_columns) / span);
    if (rank(c) > rank(line[column])) line[column] = c;
  };
  for (const HistoryMark& mark : bar.marks) put(mark.step, mark_of(mark.kind));
  for (std::uint32_t step : bar.snapshots) put(step, 'S');
  put(bar.on_show, '#');
  return {label + line, columns - bar_columns};
}

}  // namespace host
