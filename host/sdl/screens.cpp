#include "host/sdl/screens.h"

namespace host::sdl {

namespace {

constexpr const char* kTitle = "zorban";
constexpr const char* kTextTitle = "zorban: text screen";

Rect usable_desktop() {
  SDL_Rect r;
  if (SDL_GetDisplayUsableBounds(0, &r) == 0) return {r.x, r.y, r.w, r.h};
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) return {0, 0, mode.w, mode.h};
  return {0, 0, 1280, 720};
}

int pane_count(TextScreenPlace place) {
  return place == TextScreenPlace::none ? 1 : 2;
}

// Pane `index` of the window group, as a window of its own.
Rect pane_window(Rect group, int index) {
  Rect pane = pane_rect(index, 2, {group.w, group.h});
  return {group.x + pane.x, group.y + pane.y, pane.w, pane.h};
}

Rect game_window(TextScreenPlace place, Rect group) {
  return place == TextScreenPlace::window ? pane_window(group, 0) : group;
}

std::vector<Size> game_view_screens(TextScreenPlace place, Size text_size) {
  if (place == TextScreenPlace::beside) return {kGameScreen, text_size};
  return {kGameScreen};
}

}  // namespace

Screens::Screens(TextScreenPlace place, Size text_size)
    : Screens(place, text_size, window_group_rect(usable_desktop(), pane_count(place))) {}

Screens::Screens(TextScreenPlace place, Size text_size, Rect group)
    : game_view_(kTitle, game_window(place, group), game_view_screens(place, text_size)) {
  if (place == TextScreenPlace::beside) {
    text_view_ = &game_view_;
    text_pane_ = 1;
  } else if (place == TextScreenPlace::window) {
    text_window_.emplace(kTextTitle, pane_window(group, 1), std::vector<Size>{text_size});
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
