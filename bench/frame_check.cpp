/*
 * Compares what a form leaves in the back buffer, byte by byte, with what should be there.
 * check_form does this for a frame; check_placements calls it again on one-sprite frames, whose
 * expected result draw_from_sheet works out straight from the sheet.
 */
#include "bench/frame_check.h"

#include <memory>

namespace bench {

namespace {

// The sprite's pixels from its sheet, each row at offset + 320k when that start is below 51200.
void draw_from_sheet(const SheetSprite& s, u16 offset, zorban::BackBuffer& b) {
  for (int k = 0; k < s.height; ++k) {
    u16 start = u16(offset + 320 * k);
    if (start >= 51200) continue;
    for (int x = 0; x < s.width; ++x)
      if (u8 value = s.pixels[k * s.stride + x]; value != 0) b[start + x] = value;
  }
}

}  // namespace

void check_form(const CapturedFrame& frame, DrawForm& form) {
  auto drawn = std::make_unique<zorban::BackBuffer>(frame.before);
  form.draw(drawn->data());
  std::size_t differing = 0, first = 0;
  // Runs downwards so that `first` ends as the lowest differing offset.
  for (std::size_t i = drawn->size(); i-- > 0;) {
    if ((*drawn)[i] != frame.after[i]) {
      ++differing;
      first = i;
    }
  }
  if (differing != 0)
    throw CheckFailed(form.name() + " differs from the program's frame " +
                      std::to_string(frame.frame) + " in " + std::to_string(differing) +
                      " bytes, first at offset " + std::to_string(first));
}

void check_placements(const CapturedFrame& frame, const SpriteSheets& sheets,
                      const MakeForm& make_form) {
  // `before` stays zeroed throughout, so each placement is drawn on a cleared buffer.
  auto alone = std::make_unique<CapturedFrame>();
  alone->frame = frame.frame;
  for (std::size_t i = 0; i < frame.placements.size(); ++i) {
    const Placement& p = frame.placements[i];
    const SheetSprite& sprite = sheets.sprites[p.sprite];
    alone->placements = {p};
    // Removes the previous placement's pixels. `after` must be complete before make_form runs, as
    // floor_form copies it when built.
    alone->after.fill(0);
    draw_from_sheet(sprite, p.offset, alone->after);
    try {
      check_form(*alone, *make_form(*alone));
    } catch (const CheckFailed& e) {
      throw CheckFailed("placement " + std::to_string(i) + " (" + sprite.name + " at offset " +
                        std::to_string(p.offset) + ") drawn alone: " + e.what());
    }
  }
}

}  // namespace bench
