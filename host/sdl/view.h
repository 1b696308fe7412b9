#pragma once
// A window with its renderer showing one or two screens side by side as panes (layout.h), and
// perhaps the status strip: in a band below them, or over their bottom edge in full screen. It
// knows its drawable size, so HiDPI displays get their full resolution, and the place it had
// as a window while it is in full screen.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/common/screens/layout.h"
#include "host/sdl/screen_texture.h"
#include "host/sdl/window_options.h"
#include "host/sdl/window_state.h"

namespace host::sdl {

class View {
 public:
  // Opens the window at `place` on the desktop (window coordinates), in full screen when it
  // says so. With `vsync`, presenting waits for the display's refresh. With a strip picture's
  // size, the window shows the strip. The screens are scaled to their panes by `scaling`.
  View(const std::string& title, WindowPlace place, const std::vector<Size>& screens,
       Scaling scaling, bool vsync, std::optional<Size> strip);

  std::uint32_t window_id() const { return SDL_GetWindowID(window_.get()); }
  void set_title(const std::string& title);
  void update(int screen, std::span<const std::uint32_t> pixels);
  // The strip's picture, of which the first `lines_used` lines say something.
  void update_strip(std::span<const std::uint32_t> pixels, int lines_used);
  // The snapshot picker's picture, shown over the first pane at the largest whole multiple
  // that fits (scaled down when none does); none hides it.
  void update_picker(std::optional<std::span<const std::uint32_t>> pixels, Size size);
  // Where the picker's picture lies, in drawable pixels, while it is shown.
  std::optional<Rect> picker_rect() const;
  // Where the strip's picture lies in the drawable, where the view shows one.
  std::optional<Rect> strip_rect() const;
  void present();
  // Where the screen's picture lies, in drawable pixels.
  Rect picture(int screen) const;
  // A point in window coordinates (as mouse events give it) in drawable pixels.
  void to_drawable(int x, int y, double& drawable_x, double& drawable_y) const;
  void toggle_fullscreen();
  // The place to remember: the window's own place, also while it is in full screen.
  WindowPlace place() const;
  // The display's refresh period; 60 Hz when the display does not say.
  double refresh_period_seconds() const;

 private:
  Size drawable_size() const;
  PaneGroup group() const;
  Rect pane(int screen) const;
  void present_strip();
  // The strip's band, or its overlay in full screen, where it is shown.
  std::optional<Rect> strip_band() const;
  Rect window_rect() const;

  bool fullscreen() const;

  WindowHandle window_;
  RendererHandle renderer_;
  Scaling scaling_;
  std::vector<ScreenTexture> screens_;
  std::optional<ScreenTexture> strip_;
  std::optional<ScreenTexture> picker_;
  bool picker_shown_ = false;
  int strip_lines_used_ = 0;
  Rect windowed_;
  // Full screen without a window manager: a borderless window over the whole display.
  bool covering_ = false;
};

}  // namespace host::sdl
