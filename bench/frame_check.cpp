#include "bench/frame_check.h"

#include <memory>

namespace bench {

void check_form(const CapturedFrame& frame, DrawForm& form) {
  auto drawn = std::make_unique<zorban::BackBuffer>(frame.before);
  form.draw(drawn->data());
  std::size_t differing = 0, first = 0;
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

}  // namespace bench
