#pragma once
// Where the screens go in a window. Each screen is a pane shaped like a 4:3 monitor; two panes
// stand side by side with a gap between them, and the group is fitted into the window,
// centred, with bars where the window's shape differs. Sizes are in drawable pixels, which on
// a HiDPI display are more than the window's own coordinates.

#include "src/display/video.h"

namespace host {

struct Size {
  int w = 0;
  int h = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  friend bool operator==(const Rect&, const Rect&) = default;
};

// A pane at its unit size, and the gap between two panes.
inline constexpr Size kPaneUnit{640, 480};
inline constexpr int kPaneGap = 16;

// The game screen in video memory.
inline constexpr Size kGameScreen{320, 200};
// The back buffer's pixel (0, 0) lies at this game-screen pixel, where the program's play
// window puts it.
inline constexpr int kBackBufferLeft = zorban::kBackBufferScreenX;
inline constexpr int kBackBufferTop = zorban::kBackBufferScreenY;

// Pane `index` of `count` panes in a drawable area.
Rect pane_rect(int index, int count, Size drawable);

// Where new windows go: `pane_count` panes, about three quarters of the desktop, centred on
// it. One window holds them all, or each pane has a window of its own at its pane_rect.
Rect window_group_rect(Rect desktop, int pane_count);

// The step of nearest scaling before the smooth one: the source's largest whole multiple, on
// each axis, that fits the destination, and never less than the source.
Size sharp_step_size(Size source, Size destination);

// The step of nearest scaling where the browser scales on into the pane and only ever
// shrinks: the source's smallest whole multiple, on each axis, that covers the destination.
Size covering_step_size(Size source, Size destination);

// A picture scaled by the largest whole multiple that fits the pane on both axes (never less
// than 1), centred in it.
Rect whole_multiple_rect(Size source, Rect pane);

// The smallest window of `pane_count` panes in which both screens can still be read: panes at
// three quarters of their unit size.
Size minimum_window_size(int pane_count);

// The mouse driver's position for a pointer at (x, y) in drawable pixels over the game
// screen's pane: the game-screen pixel under it, less the back buffer's offset, so that the
// cursor drawn at that back-buffer position lies under the pointer. A pointer off the screen
// counts as its nearest edge pixel.
struct DriverPoint {
  int x = 0;
  int y = 0;
  bool over_screen = false;
  friend bool operator==(const DriverPoint&, const DriverPoint&) = default;
};
DriverPoint driver_point(Rect game_pane, double x, double y);

// The play window in back-buffer pixels: columns 0 to 287, rows 1 to 159.
inline constexpr Rect kPlayWindow{0, 1, 288, 159};
// Whether the point lies over the play window, where the editor's cursor is drawn.
bool in_play_window(DriverPoint point);

}  // namespace host
