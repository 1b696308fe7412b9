#pragma once
// Drawing compiled sprites into the back buffer: directly at an offset (the map layers), or
// positioned and whole-sprite clipped (everything else).

#include "src/base/refs.h"
#include "src/display/clip.h"

namespace zorban {

// Runs the compiled sprite s at back-buffer offset; a null reference draws nothing.
void draw_sprite(SpriteRef s, u16 offset);

// Draws lpFrame with its top-left pixel at back-buffer position (x, y) when Clip accepts it.
void Sprite(i16 x, i16 y, SpriteRef lpFrame);

}  // namespace zorban
