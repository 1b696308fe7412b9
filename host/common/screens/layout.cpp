#include "host/common/screens/layout.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

Size group_size(int count) {
  return {count * kPaneUnit.w + (count - 1) * kPaneGap, kPaneUnit.h};
}

int rounded(double v) {
  return int(std::lround(v));
}

}  // namespace

Rect pane_rect(int index, int count, Size drawable) {
  Size group = group_size(count);
  double scale = std::min(double(drawable.w) / group.w, double(drawable.h) / group.h);
  int left = (drawable.w - rounded(group.w * scale)) / 2;
  Rect r;
  r.x = left + rounded(index * (kPaneUnit.w + kPaneGap) * scale);
  r.w = rounded(kPaneUnit.w * scale);
  r.h = rounded(kPaneUnit.h * scale);
  r.y = (drawable.h - r.h) / 2;
  return r;
}

Rect window_group_rect(Rect desktop, int pane_count) {
  Size group = group_size(pane_count);
  double scale = 0.75 * std::min(double(desktop.w) / group.w, double(desktop.h) / group.h);
  Rect r;
  r.w = rounded(group.w * scale);
  r.h = rounded(group.h * scale);
  r.x = desktop.x + (desktop.w - r.w) / 2;
  r.y = desktop.y + (desktop.h - r.h) / 2;
  return r;
}

Size sharp_step_size(Size source, Size destination) {
  return {source.w * std::max(1, destination.w / source.w),
          source.h * std::max(1, destination.h / source.h)};
}

Size covering_step_size(Size source, Size destination) {
  auto times = [](int source, int destination) {
    return std::max(1, (destination + source - 1) / source);
  };
  return {source.w * times(source.w, destination.w), source.h * times(source.h, destination.h)};
}

Rect whole_multiple_rect(Size source, Rect pane) {
  int times = std::max(1, std::min(pane.w / source.w, pane.h / source.h));
  Rect r{0, 0, source.w * times, source.h * times};
  r.x = pane.x + (pane.w - r.w) / 2;
  r.y = pane.y + (pane.h - r.h) / 2;
  return r;
}

Size minimum_window_size(int pane_count) {
  Size group = group_size(pane_count);
  return {group.w * 3 / 4, group.h * 3 / 4};
}

DriverPoint driver_point(Rect game_pane, double x, double y) {
  int column = int(std::floor((x - game_pane.x) * kGameScreen.w / game_pane.w));
  int row = int(std::floor((y - game_pane.y) * kGameScreen.h / game_pane.h));
  bool over = column >= 0 && column < kGameScreen.w && row >= 0 && row < kGameScreen.h;
  column = std::clamp(column, 0, kGameScreen.w - 1);
  row = std::clamp(row, 0, kGameScreen.h - 1);
  return {column - kBackBufferLeft, row - kBackBufferTop, over};
}

bool in_play_window(DriverPoint point) {
  return point.over_screen && point.x >= kPlayWindow.x && point.x < kPlayWindow.x + kPlayWindow.w &&
         point.y >= kPlayWindow.y && point.y < kPlayWindow.y + kPlayWindow.h;
}

}  // namespace host
