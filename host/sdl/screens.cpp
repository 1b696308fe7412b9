/*
 * Spreads the game, the text screen and the strip over one or two views, and turns pointer
 * positions back into picture pixels. The constructor settles each window's place from the
 * remembered state or a fresh layout, then sets text_view_ and text_pane_, which steer text
 * updates to pane 1 of the game's view, to pane 0 of the text window, or nowhere. Pointer
 * positions are first converted to drawable coordinates, since the panes' rectangles are in those
 * and not in window coordinates.
 */
#include "host/sdl/screens.h"

#include <vector>

namespace host::sdl {

namespace {

constexpr const char* kTitle = "zorban";
constexpr const char* kTextTitle = "zorban: text screen";

// Falls back from the main display's usable area to its full size, then to a fixed 1280 x 720, so
// the layout has an area to work with even when SDL reports none.
Rect usable_desktop() {
  SDL_Rect r;
  if (SDL_GetDisplayUsableBounds(0, &r) == 0) return {r.x, r.y, r.w, r.h};
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) return {0, 0, mode.w, mode.h};
  return {0, 0, 1280, 720};
}

// The displays' usable areas, the main display first.
std::vector<Rect> usable_displays() {
  std::vector<Rect> displays;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    // A display whose bounds cannot be read either way is left out, so the list can be shorter
    // than SDL's count, or empty.
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 || SDL_GetDisplayBounds(i, &r) == 0) {
      displays.push_back({r.x, r.y, r.w, r.h});
    }
  }
  return displays;
}

// A fresh place is used as computed; a remembered one is fitted to the present displays first, as
// they may have changed since it was written.
WindowPlace remembered_or(const WindowState& remembered, const std::string& name, Rect fresh) {
  auto it = remembered.find(name);
  if (it == remembered.end()) return {fresh, false};
  return inside_displays(it->second, usable_displays());
}

// The state file's names of the game's window and of the text screen's own.
std::string game_window_name(TextScreenPlace place) {
  // Each placement has its own name, so the place of the wide window with both screens is not
  // given to a window holding the game alone.
  switch (place) {
    case TextScreenPlace::beside:
      return "beside";
    case TextScreenPlace::none:
      return "none";
    case TextScreenPlace::window:
      break;
  }
  return "window-game";
}
constexpr const char* kTextWindowName = "window-text";

// The window group: its panes and the strip's band below them.
PaneGroup window_group(TextScreenPlace place) {
  // A text screen in its own window also counts as two panes here: the group is laid out as if it
  // were one window and pane_window() then cuts it in two.
  return {place == TextScreenPlace::none ? 1 : 2, true};
}

// Pane `index` of the window group, as a window of its own; the game's holds the strip too.
Rect pane_window(Rect group, int index) {
  // The layout works from a size alone, so panes come out relative to the group's corner and its
  // position is added at the end. Both windows use the same two-pane layout and so open side by
  // side.
  Size size{group.w, group.h};
  Rect pane = pane_rect(index, {2, true}, size);
  int band = index == 0 ? strip_band_rect({2, true}, size).h : 0;
  return {group.x + pane.x, group.y + pane.y, pane.w, pane.h + band};
}

Rect game_window(TextScreenPlace place, Rect group) {
  return place == TextScreenPlace::window ? pane_window(group, 0) : group;
}

std::vector<Size> game_view_screens(TextScreenPlace place, Size text_size) {
  if (place == TextScreenPlace::beside) return {kGameScreen, text_size};
  return {kGameScreen};
}

}  // namespace

// The group's rectangle is computed once and passed on, so that both windows are cut from the same
// area.
Screens::Screens(const WindowOptions& options, Size text_size, Size strip_size,
                 const WindowState& remembered)
    : Screens(options, text_size, strip_size, remembered,
              window_group_rect(usable_desktop(), window_group(options.text_screen))) {}

Screens::Screens(const WindowOptions& options, Size text_size, Size strip_size,
                 const WindowState& remembered, Rect group)
    : place_(options.text_screen),
      game_view_(kTitle,
                 remembered_or(remembered, game_window_name(place_),
                               game_window(options.text_screen, group)),
                 game_view_screens(options.text_screen, text_size), options.scaling, options.vsync,
                 strip_size) {
  // With the text screen not shown neither branch runs: text_view_ stays null, shows_text() is
  // false and update_text() drops its pixels.
  if (options.text_screen == TextScreenPlace::beside) {
    text_view_ = &game_view_;
    text_pane_ = 1;
  } else if (options.text_screen == TextScreenPlace::window) {
    text_window_.emplace(
        kTextTitle, remembered_or(remembered, kTextWindowName, pane_window(group, 1)),
        std::vector<Size>{text_size}, options.scaling, options.vsync, std::nullopt);
    // This points into the optional, so replacing or resetting text_window_ later would also
    // require setting text_view_ again.
    text_view_ = &*text_window_;
  }
}

void Screens::set_title(const std::string& title) {
  game_view_.set_title(title);
}

void Screens::update_game(std::span<const std::uint32_t> pixels) {
  game_view_.update(0, pixels);
}

void Screens::update_text(std::span<const std::uint32_t> pixels) {
  if (text_view_) text_view_->update(text_pane_, pixels);
}

void Screens::update_strip(std::span<const std::uint32_t> pixels, int lines_used) {
  game_view_.update_strip(pixels, lines_used);
}

void Screens::update_picker(std::optional<std::span<const std::uint32_t>> pixels, Size size) {
  game_view_.update_picker(pixels, size);
}

std::optional<PicturePoint> Screens::picture_point(std::uint32_t window_id, int x, int y,
                                                   std::optional<Rect> r, Size picture) const {
  // Only the game's view has a strip and a picker, so a pointer in the text window never hits
  // either.
  if (window_id != game_view_.window_id() || !r) return std::nullopt;
  double dx = 0, dy = 0;
  game_view_.to_drawable(x, y, dx, dy);
  // The left and top edges belong to the picture, the right and bottom ones do not, which keeps
  // the result below the picture's size. A rectangle without width or height also returns here,
  // before the division.
  if (dx < r->x || dy < r->y || dx >= r->x + r->w || dy >= r->y + r->h) return std::nullopt;
  // For a 320-pixel-wide picture drawn 640 wide from x = 100, a pointer at 227 gives 127 * 320 /
  // 640 = 63.5, cut to pixel 63.
  return PicturePoint{int((dx - r->x) * picture.w / r->w), int((dy - r->y) * picture.h / r->h)};
}

std::optional<PicturePoint> Screens::picker_point(std::uint32_t window_id, int x, int y,
                                                  Size picture) const {
  return picture_point(window_id, x, y, game_view_.picker_rect(), picture);
}

std::optional<PicturePoint> Screens::strip_point(std::uint32_t window_id, int x, int y,
                                                 Size picture) const {
  return picture_point(window_id, x, y, game_view_.strip_rect(), picture);
}

void Screens::present() {
  game_view_.present();
  if (text_window_) text_window_->present();
}

std::optional<DriverPoint> Screens::pointer(std::uint32_t window_id, int x, int y) const {
  if (window_id != game_view_.window_id()) return std::nullopt;
  double dx = 0, dy = 0;
  game_view_.to_drawable(x, y, dx, dy);
  // Positions off the picture are passed on too; unlike picture_point(), nothing here turns them
  // away.
  return driver_point(game_view_.picture(0), dx, dy);
}

void Screens::toggle_fullscreen(std::uint32_t window_id) {
  if (text_window_ && window_id == text_window_->window_id()) {
    text_window_->toggle_fullscreen();
  } else {
    // Any id other than the text window's ends up here, so the game's window is the default.
    game_view_.toggle_fullscreen();
  }
}

void Screens::remember(WindowState& state) const {
  // Only the entries of the placement in use are overwritten; places already in `state` for the
  // other placements are kept.
  state[game_window_name(place_)] = game_view_.place();
  if (text_window_) state[kTextWindowName] = text_window_->place();
}

}  // namespace host::sdl
