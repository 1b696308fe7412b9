#include "host/sdl/screen_texture.h"

namespace host::sdl {

ScreenTexture::ScreenTexture(SDL_Renderer* renderer, Size source)
    : renderer_(renderer), source_(source) {
  picture_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   source.w, source.h));
  if (!picture_) throw_sdl_error("cannot create a screen texture");
  SDL_SetTextureScaleMode(picture_.get(), SDL_ScaleModeNearest);
}

void ScreenTexture::update(std::span<const std::uint32_t> pixels) {
  SDL_UpdateTexture(picture_.get(), nullptr, pixels.data(), int(source_.w * sizeof(std::uint32_t)));
  changed_ = true;
}

namespace {

// A texture the renderer draws into, made anew when it has not the size asked for.
void keep_target(SDL_Renderer* renderer, TextureHandle& texture, Size& size, Size wanted,
                 SDL_ScaleMode mode) {
  if (texture && size == wanted) return;
  texture.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  wanted.w, wanted.h));
  if (!texture) throw_sdl_error("cannot create a scaling texture");
  SDL_SetTextureScaleMode(texture.get(), mode);
  size = wanted;
}

}  // namespace

Rect ScreenTexture::picture(Rect pane, Scaling scaling) const {
  if (scaling == Scaling::integer) return whole_multiple_rect(source_, pane);
  return pane;
}

void ScreenTexture::draw(Rect pane, Scaling scaling) {
  Rect shown = picture(pane, scaling);
  SDL_Rect destination{shown.x, shown.y, shown.w, shown.h};
  Size step = sharp_step_size(source_, {pane.w, pane.h});
  bool exact = step == Size{pane.w, pane.h};
  if (scaling != Scaling::smooth || exact || !SDL_RenderTargetSupported(renderer_)) {
    SDL_RenderCopy(renderer_, picture_.get(), nullptr, &destination);
    return;
  }
  Size pane_size{pane.w, pane.h};
  if (changed_ || !smooth_ || smooth_size_ != pane_size) {
    keep_target(renderer_, step_, step_size_, step, SDL_ScaleModeLinear);
    keep_target(renderer_, smooth_, smooth_size_, pane_size, SDL_ScaleModeNearest);
    SDL_SetRenderTarget(renderer_, step_.get());
    SDL_RenderCopy(renderer_, picture_.get(), nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, smooth_.get());
    SDL_RenderCopy(renderer_, step_.get(), nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    changed_ = false;
  }
  SDL_RenderCopy(renderer_, smooth_.get(), nullptr, &destination);
}

}  // namespace host::sdl
