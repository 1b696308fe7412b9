/*
 * Computes where panes, strip and pointer lie, as pure functions with no shared state. Most of the
 * placing works in unit sizes: fit finds the one scale and corner that centre the group in the
 * drawable area, and the rectangles multiply unit offsets by that scale, rounding at the end. The
 * step sizes serve the picture scalers, and driver_point goes the other way, from drawable pixels
 * to game pixels.
 */
#include "host/common/screens/layout.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

int rounded(double v) {
  return int(std::lround(v));
}

// The group's scale in a drawable area, and its top-left corner there.
struct Fit {
  double scale;
  int left;
  int top;
};

Fit fit(PaneGroup group, Size drawable) {
  Size unit = group_unit_size(group);
  // The tighter axis decides. Two panes (1296 x 480) in 1920 x 1080 give min(1.48, 2.25) = 1.48,
  // so the group is 1920 x 711 with its top at 184.
  double scale = std::min(double(drawable.w) / unit.w, double(drawable.h) / unit.h);
  return {scale, (drawable.w - rounded(unit.w * scale)) / 2,
          (drawable.h - rounded(unit.h * scale)) / 2};
}

}  // namespace

Size group_unit_size(PaneGroup group) {
  return {group.panes * kPaneUnit.w + (group.panes - 1) * kPaneGap,
          kPaneUnit.h + (group.strip ? kStripBandHeight : 0)};
}

Rect pane_rect(int index, PaneGroup group, Size drawable) {
  Fit f = fit(group, drawable);
  // In that same area pane 1 starts at 656 x 1.48, rounded to 972, and pane 0 is 948 wide, leaving
  // a gap of 24.
  return {f.left + rounded(index * (kPaneUnit.w + kPaneGap) * f.scale), f.top,
          rounded(kPaneUnit.w * f.scale), rounded(kPaneUnit.h * f.scale)};
}

Rect strip_band_rect(PaneGroup group, Size drawable) {
  Fit f = fit(group, drawable);
  return {f.left, f.top + rounded(kPaneUnit.h * f.scale),
          rounded(group_unit_size(group).w * f.scale), rounded(kStripBandHeight * f.scale)};
}

Rect strip_overlay_rect(PaneGroup group, Size drawable, int lines) {
  Fit f = fit(group, drawable);
  // Two lines take 2 x 16 + 2 x 4 = 40 unit pixels before scaling.
  int h = rounded((lines * kStripLineHeight + 2 * kStripMargin) * f.scale);
  return {f.left, drawable.h - h, rounded(group_unit_size(group).w * f.scale), h};
}

Rect strip_text_rect(Rect band, double scale, Size text) {
  return {band.x + rounded(2 * kStripMargin * scale), band.y + rounded(kStripMargin * scale),
          rounded(text.w * scale), rounded(text.h * scale)};
}

Rect window_group_rect(Rect desktop, PaneGroup group) {
  Size unit = group_unit_size(group);
  double scale = 0.75 * std::min(double(desktop.w) / unit.w, double(desktop.h) / unit.h);
  Rect r;
  r.w = rounded(unit.w * scale);
  r.h = rounded(unit.h * scale);
  r.x = desktop.x + (desktop.w - r.w) / 2;
  r.y = desktop.y + (desktop.h - r.h) / 2;
  return r;
}

Size sharp_step_size(Size source, Size destination) {
  // Integer division rounds down: a width of 320 into 1500 gives 4 times, 1280. A destination
  // smaller than the source would give 0, hence the floor of 1.
  return {source.w * std::max(1, destination.w / source.w),
          source.h * std::max(1, destination.h / source.h)};
}

Size covering_step_size(Size source, Size destination) {
  auto times = [](int source, int destination) {
    // Adding source - 1 makes the division round up: 320 into 1500 gives 5 times, 1600.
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

Size minimum_window_size(PaneGroup group) {
  Size unit = group_unit_size(group);
  return {unit.w * 3 / 4, unit.h * 3 / 4};
}

DriverPoint driver_point(Rect game_pane, double x, double y) {
  // Floor, not truncation: a pointer just left of the pane must give column -1, where a plain cast
  // would give 0 and count it as over the screen. The pane's width and height must not be zero.
  int column = int(std::floor((x - game_pane.x) * kGameScreen.w / game_pane.w));
  int row = int(std::floor((y - game_pane.y) * kGameScreen.h / game_pane.h));
  bool over = column >= 0 && column < kGameScreen.w && row >= 0 && row < kGameScreen.h;
  // Clamping has to follow the test above, which needs the unclamped values.
  column = std::clamp(column, 0, kGameScreen.w - 1);
  row = std::clamp(row, 0, kGameScreen.h - 1);
  return {column - kBackBufferLeft, row - kBackBufferTop, over};
}

bool in_play_window(DriverPoint point) {
  // The flag is needed because a pointer off the screen has been clamped to an edge pixel, and its
  // coordinates alone no longer show that.
  return point.over_screen && point.x >= kPlayWindow.x && point.x < kPlayWindow.x + kPlayWindow.w &&
         point.y >= kPlayWindow.y && point.y < kPlayWindow.y + kPlayWindow.h;
}

}  // namespace host
