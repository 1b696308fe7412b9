#pragma once
// The check every form passes before it is timed: drawn over the back buffer as it was before
// the frame, it must leave exactly the back buffer the program left.

#include <stdexcept>

#include "bench/draw_forms.h"

namespace bench {

struct CheckFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws CheckFailed naming the form, the first differing offset and the number of differing
// bytes.
void check_form(const CapturedFrame& frame, DrawForm& form);

}  // namespace bench
