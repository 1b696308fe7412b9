#pragma once
// The compiled sprites that the build generates from the sheets in assets/sprites: one
// routine a sprite, reached by sprite number, with the sprites' names and the sets' ranges.

#include <array>

#include "sprites/sprite_numbers.h"
#include "src/base/word.h"

namespace zorban {

// Runs sprite `number`'s routine (a number past the last sprite runs none), which writes the
// sprite's opaque pixels into the 64 KB back buffer with its top-left pixel at offset; a row
// is written only when its start offset is below 51200. A switch over the routines rather
// than a table of them: in WebAssembly a call through a table costs several dependent loads
// and checks, a direct call none.
void draw_compiled_sprite(u16 number, u8* back_buffer, u16 offset);

struct SpriteSetRange {
  const char* name;
  u16 first;
  u16 count;
};

extern const std::array<const char*, sprite::kCount> sprite_names;
extern const std::array<SpriteSetRange, sprite::kSetCount> sprite_sets;

}  // namespace zorban
