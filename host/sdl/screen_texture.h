#pragma once
// One screen's picture on a renderer, and its drawing into a pane: nearest scaling to the
// largest whole multiple that fits, then (when smooth) one linear step to the pane's size, so
// pixels stay sharp at any size without uneven rows.

#include <cstdint>
#include <span>

#include "host/common/layout.h"
#include "host/sdl/sdl_handles.h"

namespace host::sdl {

class ScreenTexture {
 public:
  ScreenTexture(SDL_Renderer* renderer, Size source);

  Size source() const { return source_; }
  // `pixels` holds source().w x source().h ARGB8888 pixels, row by row.
  void update(std::span<const std::uint32_t> pixels);
  void draw(Rect pane, bool smooth);

 private:
  SDL_Renderer* renderer_;
  Size source_;
  TextureHandle picture_;
  TextureHandle step_;
  Size step_size_;
};

}  // namespace host::sdl
