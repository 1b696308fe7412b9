#pragma once
// The views of the two screens as the options place them: the text screen beside the game in
// one window, in a window of its own, or not shown; the status strip below the game (and the
// text screen beside it). New windows go where they were last time,
// brought inside the display they overlap most.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "host/common/screens/layout.h"
#include "host/sdl/view.h"
#include "host/sdl/window_options.h"
#include "host/sdl/window_state.h"

namespace host::sdl {

// A pixel of a picture the window draws (the picker's).
struct PicturePoint {
  int x = 0;
  int y = 0;
};

class Screens {
 public:
  // `strip_size`: the strip picture's.
  Screens(const WindowOptions& options, Size text_size, Size strip_size,
          const WindowState& remembered);
  Screens(const Screens&) = delete;
  Screens& operator=(const Screens&) = delete;

  bool shows_text() const { return text_view_ != nullptr; }
  void set_title(const std::string& title);
  void update_game(std::span<const std::uint32_t> pixels);
  void update_text(std::span<const std::uint32_t> pixels);
  void update_strip(std::span<const std::uint32_t> pixels, int lines_used);
  // The snapshot picker's picture over the game's pane; none hides it.
  void update_picker(std::optional<std::span<const std::uint32_t>> pixels, Size size);
  // The pixel of the picker's picture (of size `picture`) under a pointer at window
  // coordinates (x, y) of the window with this id; none off the picture or while it is hidden.
  std::optional<PicturePoint> picker_point(std::uint32_t window_id, int x, int y,
                                           Size picture) const;
  // The same for the strip's picture.
  std::optional<PicturePoint> strip_point(std::uint32_t window_id, int x, int y,
                                          Size picture) const;
  void present();
  // The mouse driver's point for a pointer at window coordinates (x, y) of the window with
  // this id; none when that window does not show the game.
  std::optional<DriverPoint> pointer(std::uint32_t window_id, int x, int y) const;
  void toggle_fullscreen(std::uint32_t window_id);
  // The windows' places, under their names in the state file.
  void remember(WindowState& state) const;
  double refresh_period_seconds() const { return game_view_.refresh_period_seconds(); }

 private:
  Screens(const WindowOptions& options, Size text_size, Size strip_size,
          const WindowState& remembered, Rect group);
  // The pixel of a picture of size `picture` drawn at `r` in the game's view, under a pointer
  // at window coordinates (x, y) of the window with this id.
  std::optional<PicturePoint> picture_point(std::uint32_t window_id, int x, int y,
                                            std::optional<Rect> r, Size picture) const;

  TextScreenPlace place_;
  View game_view_;
  std::optional<View> text_window_;
  View* text_view_ = nullptr;
  int text_pane_ = 0;
};

}  // namespace host::sdl
