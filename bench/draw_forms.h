#pragma once
// The ways of drawing one captured frame's placements into a 64 KB back buffer. Each form is
// built once from the frame and the sheets and then draws the whole frame per call; all of
// them apply the sprites' row test (a row is written only when its start offset is below
// 51200) and write the same bytes.

#include <memory>
#include <string>

#include "bench/frame_capture.h"
#include "bench/sprite_sheets.h"

namespace bench {

// The back buffer's rows, and the end of its picture: the row test's bound.
inline constexpr int kRowBytes = 320;
inline constexpr int kPictureEnd = 51200;

class DrawForm {
 public:
  virtual ~DrawForm() = default;
  virtual std::string name() const = 0;
  virtual void draw(u8* back_buffer) = 0;
};

// The generated compiled sprites, called through the given table, under the given name.
std::unique_ptr<DrawForm> compiled_form(
    const CapturedFrame& frame,
    const std::array<zorban::CompiledSprite, zorban::sprite::kCount>& sprites, std::string name);
// The same runs as data, drawn by one routine with an inline copy per run.
std::unique_ptr<DrawForm> row_and_run_form(const CapturedFrame& frame, const SpriteSheets& sheets);
// Every pixel of every cell read from its sheet and tested for transparency.
std::unique_ptr<DrawForm> per_pixel_form(const CapturedFrame& frame, const SpriteSheets& sheets);
// SDL's blitter on 8-bit surfaces with colour key 0, run-length encoded or not.
std::unique_ptr<DrawForm> sdl_colour_key_form(const CapturedFrame& frame,
                                              const SpriteSheets& sheets, bool rle);
// The floor: each drawn sprite row copied whole out of the finished frame, as a rectangle of
// 16-byte chunks as wide as the sprite; no transparency at all.
std::unique_ptr<DrawForm> floor_form(const CapturedFrame& frame, const SpriteSheets& sheets);

// The bytes the placed sprites write (their opaque pixels in rows that pass the row test).
std::size_t opaque_bytes(const std::vector<Placement>& placements, const SpriteSheets& sheets);
// The stores the compiled sprites make for them.
std::size_t compiled_stores(const std::vector<Placement>& placements, const SpriteSheets& sheets);

}  // namespace bench
