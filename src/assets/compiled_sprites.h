#pragma once
// The compiled sprites that the build generates from the sheets in assets/sprites: one
// routine a sprite, indexed by sprite number, with the sprites' names and the sets' ranges.

#include <array>

#include "sprites/sprite_numbers.h"
#include "src/base/word.h"

namespace zorban {

// Writes the sprite's opaque pixels into the 64 KB back buffer with its top-left pixel at
// offset; a row is written only when its start offset is below 51200.
using CompiledSprite = void (*)(u8* back_buffer, u16 offset);

struct SpriteSetRange {
  const char* name;
  u16 first;
  u16 count;
};

// The routines in two forms of the same rows and tests: the baseline processor's stores of up to
// 16 bytes, and (natively) stores of up to 32 bytes for processors with 256-bit registers.
extern const std::array<CompiledSprite, sprite::kCount> narrow_sprites;
#ifndef __EMSCRIPTEN__
extern const std::array<CompiledSprite, sprite::kCount> wide_sprites;
#endif
// The form the program draws with, chosen once at start-up: the wide one where the processor
// has it. The page keeps the narrow form: WebAssembly's widest operations are 128 bits.
extern const std::array<CompiledSprite, sprite::kCount> compiled_sprites;
#ifdef __EMSCRIPTEN__
// The page's way to the same routines: a switch that calls sprite `number`'s routine (a number
// past the last calls none). In WebAssembly a call through a table is several dependent loads
// and checks, a direct call none, and the linker takes the routines into the switch; natively
// the table's one indirect call is the faster.
void draw_compiled_sprite(u16 number, u8* back_buffer, u16 offset);
#endif
extern const std::array<const char*, sprite::kCount> sprite_names;
extern const std::array<SpriteSetRange, sprite::kSetCount> sprite_sets;

}  // namespace zorban
