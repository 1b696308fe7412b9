#pragma once
// A window with its renderer showing one or two screens side by side as panes (layout.h). It
// knows its drawable size, so HiDPI displays get their full resolution.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/common/layout.h"
#include "host/sdl/screen_texture.h"

namespace host::sdl {

class View {
 public:
  // Opens the window at `place` on the desktop (window coordinates).
  View(const std::string& title, Rect place, const std::vector<Size>& screens);

  std::uint32_t window_id() const { return SDL_GetWindowID(window_.get()); }
  void update(int screen, std::span<const std::uint32_t> pixels);
  void present(bool smooth);
  // The screen's pane, in drawable pixels.
  Rect pane(int screen) const;
  // A point in window coordinates (as mouse events give it) in drawable pixels.
  void to_drawable(int x, int y, double& drawable_x, double& drawable_y) const;
  void toggle_fullscreen();

 private:
  Size drawable_size() const;

  WindowHandle window_;
  RendererHandle renderer_;
  std::vector<ScreenTexture> screens_;
};

}  // namespace host::sdl
