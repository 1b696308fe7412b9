/*
 * Keeps one screen's picture and copies it into a pane, scaled by the renderer or beforehand on
 * the processor. At smooth scaling update() only stores the pixels, and two stale flags let draw()
 * refresh just the texture it is about to copy. Repeated draws of an unchanged picture in an
 * unchanged pane therefore cost only the copy. A texture that cannot be made or locked ends in a
 * thrown SDL error.
 */
#include "host/sdl/screen_texture.h"

namespace host::sdl {

namespace {

// The pixels carry no alpha. Given as opaque, they are copied and scaled without blending, and
// SDL's software renderer, whose window is in this format, takes its direct paths: a blend
// makes it scale into a picture made anew each frame and blend that into the window.
constexpr Uint32 kFormat = SDL_PIXELFORMAT_RGB888;
constexpr std::uint32_t kBlack = 0xFF000000;

TextureHandle opaque_texture(SDL_Renderer* renderer, int access, Size size) {
  TextureHandle texture(SDL_CreateTexture(renderer, kFormat, access, size.w, size.h));
  // A failed creation is handed back as null, so each caller checks before using the texture.
  if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
  return texture;
}

}  // namespace

ScreenTexture::ScreenTexture(SDL_Renderer* renderer, Size source, Scaling scaling)
    : renderer_(renderer), source_(source), scaling_(scaling) {
  picture_ = opaque_texture(renderer_, SDL_TEXTUREACCESS_STREAMING, source);
  if (!picture_) throw_sdl_error("cannot create a screen texture");
  SDL_SetTextureScaleMode(picture_.get(), SDL_ScaleModeNearest);
  if (scaling_ == Scaling::smooth) {
    // The stored picture starts black, so a draw before the first update() still has a full
    // picture to work from. At the other scalings it stays empty and picture_stale_ stays false,
    // which keeps draw() from uploading it.
    pixels_.assign(std::size_t(source.w) * source.h, kBlack);
    picture_stale_ = true;
  }
}

void ScreenTexture::update(std::span<const std::uint32_t> pixels) {
  if (scaling_ != Scaling::smooth) {
    upload_picture(pixels);
    return;
  }
  pixels_.assign(pixels.begin(), pixels.end());
  // Only the pane's size at the next draw decides which texture is needed, so both are marked;
  // each flag is cleared where its own texture is filled.
  picture_stale_ = smooth_stale_ = true;
}

void ScreenTexture::upload_picture(std::span<const std::uint32_t> pixels) {
  SDL_UpdateTexture(picture_.get(), nullptr, pixels.data(), int(source_.w * sizeof(std::uint32_t)));
}

Rect ScreenTexture::picture(Rect pane) const {
  if (scaling_ == Scaling::integer) return whole_multiple_rect(source_, pane);
  return pane;
}

void ScreenTexture::draw(Rect pane) {
  Rect shown = picture(pane);
  SDL_Rect destination{shown.x, shown.y, shown.w, shown.h};
  Size pane_size{pane.w, pane.h};
  // When the whole multiple already fills the pane, as 320 x 200 does in 960 x 600, no linear step
  // is left and nearest scaling by the renderer gives the picture.
  if (scaling_ != Scaling::smooth || sharp_step_size(source_, pane_size) == pane_size) {
    if (picture_stale_) upload_picture(pixels_);
    picture_stale_ = false;
    SDL_RenderCopy(renderer_, picture_.get(), nullptr, &destination);
    return;
  }
  // The scaler and its texture both depend on the pane's size and are replaced together. The new
  // texture holds no picture yet, hence the stale flag even when the pixels are unchanged.
  if (!smooth_ || smooth_->destination() != pane_size) {
    smooth_texture_ = opaque_texture(renderer_, SDL_TEXTUREACCESS_STREAMING, pane_size);
    if (!smooth_texture_) throw_sdl_error("cannot create a scaling texture");
    smooth_.emplace(source_, pane_size);
    smooth_stale_ = true;
  }
  if (smooth_stale_) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(smooth_texture_.get(), nullptr, &pixels, &pitch) != 0)
      throw_sdl_error("cannot draw into a scaling texture");
    // SDL gives the row length in bytes and may pad rows, so the scaler gets it in pixels instead
    // of assuming the pane's width.
    smooth_->scale(pixels_, static_cast<std::uint32_t*>(pixels),
                   pitch / int(sizeof(std::uint32_t)));
    SDL_UnlockTexture(smooth_texture_.get());
    smooth_stale_ = false;
  }
  SDL_RenderCopy(renderer_, smooth_texture_.get(), nullptr, &destination);
}

}  // namespace host::sdl
