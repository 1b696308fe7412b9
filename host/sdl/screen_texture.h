#pragma once
// One screen's picture on a renderer, and its drawing into a pane: nearest scaling to the pane,
// to the largest whole multiple that fits (integer, centred), or to that multiple and then one
// linear step to the pane's size (smooth), so pixels stay sharp at any size without uneven
// rows. The smooth picture is made on the processor (smooth_picture.h) into a texture at the
// pane's size, again only when the screen or the pane changed, and the renderer copies it.
// A new picture goes only where its drawing takes it from: at nearest and integer scaling
// straight into the picture's texture; at smooth scaling into the copy the smooth picture is
// made from, and into the texture only when a pane of a whole multiple draws that.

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
  ScreenTexture(SDL_Renderer* renderer, Size source, Scaling scaling);

  Size source() const { return source_; }
  // `pixels` holds source().w x source().h ARGB8888 pixels, row by row.
  void update(std::span<const std::uint32_t> pixels);
  // Where the picture lies in a pane.
  Rect picture(Rect pane) const;
  void draw(Rect pane);

 private:
  void upload_picture(std::span<const std::uint32_t> pixels);

  SDL_Renderer* renderer_;
  Size source_;
  Scaling scaling_;
  TextureHandle picture_;
  // At smooth scaling, the picture, and which of the textures it has not reached yet.
  std::vector<std::uint32_t> pixels_;
  bool picture_stale_ = false;
  bool smooth_stale_ = true;
  std::optional<SmoothPicture> smooth_;
  TextureHandle smooth_texture_;
};

}  // namespace host::sdl
