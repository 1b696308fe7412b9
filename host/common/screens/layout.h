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

// The status strip at unit size: lines of the console font's 16 rows, with a margin around
// them; its band below the panes holds kStripBandLines of them.
inline constexpr int kStripLineHeight = 16;
inline constexpr int kStripMargin = 4;
inline constexpr int kStripBandLines = 3;
inline constexpr int kStripBandHeight = kStripBandLines * kStripLineHeight + 2 * kStripMargin;

// What a window holds: panes side by side and, with `strip`, the status strip's band below
// them.
struct PaneGroup {
  int panes = 1;
  bool strip = false;
};

// The game screen in video memory.
inline constexpr Size kGameScreen{320, 200};
// The back buffer's pixel (0, 0) lies at this game-screen pixel, where the program's play
// window puts it.
inline constexpr int kBackBufferLeft = zorban::kBackBufferScreenX;
inline constexpr int kBackBufferTop = zorban::kBackBufferScreenY;

// The group at its unit size: its panes and gaps, and the strip's band.
Size group_unit_size(PaneGroup group);

// Pane `index` of the group in a drawable area.
Rect pane_rect(int index, PaneGroup group, Size drawable);

// The strip's band below the panes of a group with a strip.
Rect strip_band_rect(PaneGroup group, Size drawable);
// The strip over the bottom edge of a group without a band (full screen), as tall as
// `lines` lines, at the panes' scale.
Rect strip_overlay_rect(PaneGroup group, Size drawable, int lines);
// Where the strip's text of `text` unit pixels lies in a band or an overlay at this scale (the
// panes' against their unit size), its first line at the top.
Rect strip_text_rect(Rect band, double scale, Size text);

// Where new windows go: the group at about three quarters of the desktop, centred on it. One
// window holds it all, or each pane has a window of its own at its pane_rect.
Rect window_group_rect(Rect desktop, PaneGroup group);

// The step of nearest scaling before the smooth one: the source's largest whole multiple, on
// each axis, that fits the destination, and never less than the source.
Size sharp_step_size(Size source, Size destination);

// The step of nearest scaling where the browser scales on into the pane and only ever
// shrinks: the source's smallest whole multiple, on each axis, that covers the destination.
Size covering_step_size(Size source, Size destination);

// A picture scaled by the largest whole multiple that fits the pane on both axes (never less
// than 1), centred in it.
Rect whole_multiple_rect(Size source, Rect pane);

// The smallest window of the group in which both screens can still be read: the group at
// three quarters of its unit size.
Size minimum_window_size(PaneGroup group);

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
