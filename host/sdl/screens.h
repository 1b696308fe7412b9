#pragma once
// The views of the two screens as the options place them: the text screen beside the game in
// one window, in a window of its own, or not shown.

#include <cstdint>
#include <optional>
#include <span>

#include "host/common/layout.h"
#include "host/sdl/view.h"
#include "host/sdl/window_options.h"

namespace host::sdl {

class Screens {
 public:
  Screens(TextScreenPlace place, Size text_size);
  Screens(const Screens&) = delete;
  Screens& operator=(const Screens&) = delete;

  bool shows_text() const { return text_view_ != nullptr; }
  void update_game(std::span<const std::uint32_t> pixels);
  void update_text(std::span<const std::uint32_t> pixels);
  void present(bool smooth);
  // The mouse driver's point for a pointer at window coordinates (x, y) of the window with
  // this id; none when that window does not show the game.
  std::optional<DriverPoint> pointer(std::uint32_t window_id, int x, int y) const;
  void toggle_fullscreen(std::uint32_t window_id);

 private:
  Screens(TextScreenPlace place, Size text_size, Rect group);

  View game_view_;
  std::optional<View> text_window_;
  View* text_view_ = nullptr;
  int text_pane_ = 0;
};

}  // namespace host::sdl
