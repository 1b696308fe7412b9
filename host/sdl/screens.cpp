#include "host/sdl/screens.h"

namespace host::sdl {

namespace {

constexpr const char* kTitle = "zorban";
constexpr const char* kTextTitle = "zorban: text screen";

std::vector<Size> game_view_screens(TextScreenPlace place, Size text_size) {
  if (place == TextScreenPlace::beside) return {kGameScreen, text_size};
  return {kGameScreen};
}

}  // namespace

Screens::Screens(TextScreenPlace place, Size text_size)
    : game_view_(kTitle, game_view_screens(place, text_size)) {
  if (place == TextScreenPlace::beside) {
    text_view_ = &game_view_;
    text_pane_ = 1;
  } else if (place == TextScreenPlace::window) {
    text_window_.emplace(kTextTitle, std::vector<Size>{text_size});
    text_view_ = &*text_window_;
  }
}

void Screens::update_game(std::span<const std::uint32_t> pixels) {
  game_view_.update(0, pixels);
}

void Screens::update_text(std::span<const std::uint32_t> pixels) {
  if (text_view_) text_view_->update(text_pane_, pixels);
}

void Screens::present(bool smooth) {
  game_view_.present(smooth);
  if (text_window_) text_window_->present(smooth);
}

std::optional<DriverPoint> Screens::pointer(std::uint32_t window_id, int x, int y) const {
  if (window_id != game_view_.window_id()) return std::nullopt;
  double dx = 0, dy = 0;
  game_view_.to_drawable(x, y, dx, dy);
  return driver_point(game_view_.pane(0), dx, dy);
}

void Screens::toggle_fullscreen(std::uint32_t window_id) {
  if (text_window_ && window_id == text_window_->window_id()) {
    text_window_->toggle_fullscreen();
  } else {
    game_view_.toggle_fullscreen();
  }
}

}  // namespace host::sdl
