/*
 * Keeps the held buttons from one event to the next, applying releases after presses, so a button
 * in both masks ends up released.
 */
#include "host/common/input/pointer_feed.h"

namespace host {

std::optional<MouseReport> PointerFeed::take(DriverPoint point, std::uint8_t pressed,
                                             std::uint8_t released) {
  std::uint8_t before = buttons_;
  if (point.over_screen) buttons_ |= pressed;
  buttons_ &= std::uint8_t(~released);
  // A last release off the screen is still reported, because buttons_ then differs from before.
  if (!point.over_screen && buttons_ == 0 && buttons_ == before) return std::nullopt;
  return MouseReport{point.x, point.y, buttons_};
}

bool PointerFeed::release_all() {
  bool held = buttons_ != 0;
  buttons_ = 0;
  return held;
}

}  // namespace host
