#pragma once
// The checks every form passes before it is timed: drawn over the back buffer as it was before
// the frame, it must leave exactly the back buffer the program left; and each placement alone,
// drawn on a cleared buffer, must leave exactly its sprite's pixels, so that a form cannot
// leave out what later sprites cover.

#include <functional>
#include <memory>
#include <stdexcept>

#include "bench/draw_forms.h"

namespace bench {

struct CheckFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws CheckFailed naming the form, the first differing offset and the number of differing
// bytes.
void check_form(const CapturedFrame& frame, DrawForm& form);

// Makes a form for the placements of a frame.
using MakeForm = std::function<std::unique_ptr<DrawForm>(const CapturedFrame&)>;

// The frame's placements one by one, each in a frame of its own whose back buffer is cleared
// before and holds the sprite's opaque pixels from its sheet after (rows that pass the row
// test only). Throws CheckFailed naming the placement and the form.
void check_placements(const CapturedFrame& frame, const SpriteSheets& sheets,
                      const MakeForm& make_form);

}  // namespace bench
