/*
 * Draws the emulated screens, the strip and the picker into one SDL window. The update methods
 * only fill textures; `present` then lays them out from the drawable's current size and shows
 * them, so a resize needs no more than another `present`. `group` and `pane` give the layout that
 * drawing and pointer lookups share, which keeps clicks in step with the picture. The full-screen
 * state decides whether the strip takes room of its own or lies over the panes.
 */
#include "host/sdl/view.h"

#include <algorithm>
#include <cmath>

#include "host/common/interactive/strip_picture.h"
#include "host/sdl/renderer_choice.h"
#include "host/sdl/window_icon.h"
#include "host/sdl/window_manager.h"

namespace host::sdl {

namespace {

// The room between and around the panes, as a monitor's surround.
constexpr std::uint8_t kSurround = 0x18;
constexpr double kUsualRefreshHz = 60;

}  // namespace

View::View(const std::string& title, WindowPlace place, const std::vector<Size>& screens,
           Scaling scaling, bool vsync, std::optional<Size> strip)
    : scaling_(scaling), windowed_(place.rect) {
  const Rect& r = place.rect;
  window_.reset(SDL_CreateWindow(title.c_str(), r.x, r.y, r.w, r.h,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) throw_sdl_error("cannot open a window");
  set_window_icon(window_.get());
  renderer_ = create_renderer(window_.get(), vsync);
  if (!renderer_) throw_sdl_error("cannot draw into the window");
  // After the renderer: an OpenGL renderer makes the window anew, without the size hints.
  Size minimum = minimum_window_size({int(screens.size()), strip.has_value()});
  SDL_SetWindowMinimumSize(window_.get(), minimum.w, minimum.h);
  screens_.reserve(screens.size());
  for (Size s : screens) screens_.emplace_back(renderer_.get(), s, scaling_);
  if (strip) strip_.emplace(renderer_.get(), *strip, Scaling::smooth);
  // Last, so the window has first stood at its own place, which `toggle_fullscreen` records as the
  // one to return to.
  if (place.fullscreen) toggle_fullscreen();
}

void View::set_title(const std::string& title) {
  SDL_SetWindowTitle(window_.get(), title.c_str());
}

void View::update(int screen, std::span<const std::uint32_t> pixels) {
  screens_[screen].update(pixels);
}

Size View::drawable_size() const {
  Size s;
  if (SDL_GetRendererOutputSize(renderer_.get(), &s.w, &s.h) != 0) {
    SDL_GetWindowSize(window_.get(), &s.w, &s.h);
  }
  return s;
}

// Only for a view built with a strip size: `strip_` is used unchecked.
void View::update_strip(std::span<const std::uint32_t> pixels, int lines_used) {
  strip_->update(pixels);
  strip_lines_used_ = lines_used;
}

PaneGroup View::group() const {
  // In full screen the strip lies over the panes' edge.
  return {int(screens_.size()), strip_.has_value() && !fullscreen()};
}

Rect View::pane(int screen) const {
  return pane_rect(screen, group(), drawable_size());
}

Rect View::picture(int screen) const {
  return screens_[screen].picture(pane(screen));
}

void View::update_picker(std::optional<std::span<const std::uint32_t>> pixels, Size size) {
  picker_shown_ = pixels.has_value();
  if (!pixels) return;
  // The texture is kept while the picker is hidden and made anew only for another size.
  // `picker_shown_` is therefore true only when `picker_` holds a texture.
  if (!picker_ || picker_->source() != size) {
    picker_.emplace(renderer_.get(), size, Scaling::smooth);
  }
  picker_->update(*pixels);
}

std::optional<Rect> View::picker_rect() const {
  if (!picker_shown_) return std::nullopt;
  Rect p = pane(0);
  Size s = picker_->source();
  double scale = std::min(double(p.w) / s.w, double(p.h) / s.h);
  // Enlarging goes by whole steps, shrinking by any fraction. A 500x300 picture in a 1280x960 pane
  // could grow 2.56 times, so it is drawn at 2, as 1000x600, with 140 pixels left at either side
  // and 180 above and below.
  if (scale >= 1) scale = std::floor(scale);
  int w = int(s.w * scale), h = int(s.h * scale);
  return Rect{p.x + (p.w - w) / 2, p.y + (p.h - h) / 2, w, h};
}

void View::present() {
  SDL_SetRenderDrawColor(renderer_.get(), kSurround, kSurround, kSurround, 0xFF);
  SDL_RenderClear(renderer_.get());
  for (int i = 0; i < int(screens_.size()); ++i) {
    Rect p = pane(i);
    // What the picture leaves of its pane is black here; with other scalings it keeps the
    // surround's grey.
    if (scaling_ == Scaling::integer) {
      SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 0xFF);
      SDL_Rect r{p.x, p.y, p.w, p.h};
      SDL_RenderFillRect(renderer_.get(), &r);
    }
    screens_[i].draw(p);
  }
  // The order is the stacking: the strip may overlap the panes, and the picker lies over both.
  if (strip_) present_strip();
  if (std::optional<Rect> r = picker_rect()) picker_->draw(*r);
  SDL_RenderPresent(renderer_.get());
}

std::optional<Rect> View::strip_band() const {
  PaneGroup panes = group();
  // A windowed strip keeps its band even with no lines in use; the full-screen overlay goes away
  // then.
  if (!strip_ || (!panes.strip && strip_lines_used_ == 0)) return std::nullopt;
  Size drawable = drawable_size();
  return panes.strip ? strip_band_rect(panes, drawable)
                     : strip_overlay_rect(panes, drawable, strip_lines_used_);
}

std::optional<Rect> View::strip_rect() const {
  std::optional<Rect> band = strip_band();
  if (!band) return std::nullopt;
  return strip_text_rect(*band, double(pane(0).h) / kPaneUnit.h, strip_->source());
}

void View::present_strip() {
  std::optional<Rect> band = strip_band();
  if (!band) return;
  SDL_SetRenderDrawColor(renderer_.get(), kStripPaper.red, kStripPaper.green, kStripPaper.blue,
                         0xFF);
  SDL_Rect r{band->x, band->y, band->w, band->h};
  SDL_RenderFillRect(renderer_.get(), &r);
  // The overlay may be shorter than the strip's whole picture, so drawing is clipped to the band.
  // The clip is renderer state and must be lifted again, or the next drawing would be cut to it
  // too.
  SDL_RenderSetClipRect(renderer_.get(), &r);
  strip_->draw(*strip_rect());
  SDL_RenderSetClipRect(renderer_.get(), nullptr);
}

void View::to_drawable(int x, int y, double& drawable_x, double& drawable_y) const {
  Size drawable = drawable_size();
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  // The half takes the middle of the window's pixel: with a 1280 wide window and a 2560 wide
  // drawable, x = 10 gives 21. A window with no width or height passes the point through instead
  // of dividing by zero.
  drawable_x = w > 0 ? (x + 0.5) * drawable.w / w : x;
  drawable_y = h > 0 ? (y + 0.5) * drawable.h / h : y;
}

Rect View::window_rect() const {
  Rect r;
  SDL_GetWindowPosition(window_.get(), &r.x, &r.y);
  SDL_GetWindowSize(window_.get(), &r.w, &r.h);
  return r;
}

bool View::fullscreen() const {
  // SDL's flags know nothing of the covering window, so it is asked about separately.
  return covering_ || (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void View::toggle_fullscreen() {
  SDL_Window* w = window_.get();
  if (!fullscreen()) {
    // Must come before the window changes, or the place to return to would be the full screen's.
    windowed_ = window_rect();
    SDL_Rect display;
    // `SDL_GetDisplayBounds` returns nonzero on failure, so SDL's own full screen also serves when
    // the bounds are unknown. Past this test `display` is filled in.
    if (has_window_manager(w) || SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(w), &display)) {
      SDL_SetWindowFullscreen(w, SDL_WINDOW_FULLSCREEN_DESKTOP);
      return;
    }
    covering_ = true;
    SDL_SetWindowBordered(w, SDL_FALSE);
    SDL_SetWindowPosition(w, display.x, display.y);
    SDL_SetWindowSize(w, display.w, display.h);
    return;
  }
  if (covering_) {
    covering_ = false;
    SDL_SetWindowBordered(w, SDL_TRUE);
  } else {
    SDL_SetWindowFullscreen(w, 0);
  }
  SDL_SetWindowSize(w, windowed_.w, windowed_.h);
  SDL_SetWindowPosition(w, windowed_.x, windowed_.y);
}

WindowPlace View::place() const {
  bool full = fullscreen();
  return {full ? windowed_ : window_rect(), full};
}

double View::refresh_period_seconds() const {
  SDL_DisplayMode mode;
  // SDL gives a rate of 0 when it is unspecified, which must not become a divisor.
  if (SDL_GetWindowDisplayMode(window_.get(), &mode) == 0 && mode.refresh_rate > 0) {
    return 1.0 / mode.refresh_rate;
  }
  return 1.0 / kUsualRefreshHz;
}

}  // namespace host::sdl
