#pragma once
// What the window remembers between runs: each window's size and place (as a window, even when
// it was left in full screen) and whether it was in full screen, for each way of placing the
// text screen. Kept in $XDG_STATE_HOME/zorban/window (by default ~/.local/state/zorban/window),
// apart from the user's settings; one line a window:
//   NAME X Y WIDTH HEIGHT window|fullscreen
// NAME is a word of letters and dashes (beside, none, window-game, window-text).

#include <map>
#include <span>
#include <string>

#include "host/common/screens/layout.h"

namespace host::sdl {

struct WindowPlace {
  Rect rect;
  bool fullscreen = false;
  friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

using WindowState = std::map<std::string, WindowPlace>;

// Empty when neither variable names a folder.
std::string window_state_path(const char* xdg_state_home, const char* home);

// A missing or damaged file remembers nothing; a damaged line is skipped.
WindowState read_window_state(const std::string& path);

// A remembered place on the displays as they are now (their usable areas, the first the main
// one): on the display it overlaps most, or else on the first, made no larger than that display
// and moved inside it.
WindowPlace inside_displays(WindowPlace place, std::span<const Rect> displays);

// Creates the folder when needed. Throws DumpError when the file cannot be written.
void write_window_state(const std::string& path, const WindowState& state);

}  // namespace host::sdl
