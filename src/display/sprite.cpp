/*
 * Runs a sprite's compiled routine on the back buffer, either at a given offset or at a position
 * that must first pass Clip.
 */
#include "src/display/sprite.h"

#include "src/assets/compiled_sprites.h"
#include "src/base/binding.h"
#include "src/display/clip.h"

namespace zorban {

void draw_sprite(SpriteRef s, u16 offset) {
  if (s.null()) return;
  if (s.off != 0 || s.number() >= sprite::kCount)
    throw pc::ProgramFault("reference to no compiled sprite");
#ifdef __EMSCRIPTEN__
  draw_compiled_sprite(s.number(), back_buffer().data(), offset);
#else
  compiled_sprites[s.number()](back_buffer().data(), offset);
#endif
}

void Sprite(i16 x, i16 y, SpriteRef lpFrame) {
  if (lpFrame.null()) return;
  if (Clip(x, y) != 1) return;
  u16 row = u16(y);
  // Row times 320 as 64 + 256: y = 10, x = 5 gives 640 + 2560 + 5 = 3205.
  draw_sprite(lpFrame, u16(shl(row, 6) + shl(row, 8) + u16(x)));
}

}  // namespace zorban
