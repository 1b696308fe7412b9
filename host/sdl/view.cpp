#include "host/sdl/view.h"

namespace host::sdl {

namespace {

// The room between and around the panes, as a monitor's surround.
constexpr std::uint8_t kSurround = 0x18;

}  // namespace

View::View(const std::string& title, Rect place, const std::vector<Size>& screens) {
  window_.reset(SDL_CreateWindow(title.c_str(), place.x, place.y, place.w, place.h,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
  if (!window_) throw_sdl_error("cannot open a window");
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_TARGETTEXTURE));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  if (!renderer_) throw_sdl_error("cannot draw into the window");
  screens_.reserve(screens.size());
  for (Size s : screens) screens_.emplace_back(renderer_.get(), s);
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

Rect View::pane(int screen) const {
  return pane_rect(screen, int(screens_.size()), drawable_size());
}

void View::present(bool smooth) {
  SDL_SetRenderDrawColor(renderer_.get(), kSurround, kSurround, kSurround, 0xFF);
  SDL_RenderClear(renderer_.get());
  for (int i = 0; i < int(screens_.size()); ++i) screens_[i].draw(pane(i), smooth);
  SDL_RenderPresent(renderer_.get());
}

void View::to_drawable(int x, int y, double& drawable_x, double& drawable_y) const {
  Size drawable = drawable_size();
  int w = 0, h = 0;
  SDL_GetWindowSize(window_.get(), &w, &h);
  drawable_x = w > 0 ? (x + 0.5) * drawable.w / w : x;
  drawable_y = h > 0 ? (y + 0.5) * drawable.h / h : y;
}

void View::toggle_fullscreen() {
  bool full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace host::sdl
