#pragma once
// One screen's picture on a renderer, and its drawing into a pane: nearest scaling to the pane,
// to the largest whole multiple that fits (integer, centred), or to that multiple and then one
// linear step to the pane's size (smooth), so pixels stay sharp at any size without uneven
// rows. The smooth picture is made on the processor (smooth_picture.h) into a texture at the
// pane's size, again only when the screen or the pane changed, and the renderer copies it.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "host/common/screens/layout.h"
#include "host/common/screens/smooth_picture.h"
#include "host/sdl/sdl_handles.h"
#include "host/sdl/window_options.h"

namespace host::sdl {

class ScreenTexture {
 public:
  ScreenTexture(SDL_Renderer* renderer, Size source);

  Size source() const { return source_; }
  // `pixels` holds source().w x source().h ARGB8888 pixels, row by row.
  void update(std::span<const std::uint32_t> pixels);
  // Where the picture lies in a pane.
  Rect picture(Rect pane, Scaling scaling) const;
  void draw(Rect pane, Scaling scaling);

 private:
  SDL_Renderer* renderer_;
  Size source_;
  TextureHandle picture_;
  std::vector<std::uint32_t> pixels_;
  std::optional<SmoothPicture> smooth_;
  TextureHandle smooth_texture_;
  bool changed_ = true;
};

}  // namespace host::sdl
