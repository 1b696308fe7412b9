#pragma once
// The pointer as the mouse driver sees it. A button counts when it went down over the game
// screen, and its release always does, so a drag that leaves the screen still ends. Moves off
// the screen with no button held are not the driver's business.

#include <cstdint>
#include <optional>

#include "host/common/screens/layout.h"

namespace host {

struct MouseReport {
  int x = 0;
  int y = 0;
  std::uint8_t buttons = 0;  // bit 0 left, bit 1 right
  friend bool operator==(const MouseReport&, const MouseReport&) = default;
};

class PointerFeed {
 public:
  // The pointer at `point`, with the buttons that went down and up since the last event; what
  // to report to the driver, if anything.
  std::optional<MouseReport> take(DriverPoint point, std::uint8_t pressed, std::uint8_t released);
  // The page or window lost the focus: whether buttons were held, now all up.
  bool release_all();
  std::uint8_t held() const { return buttons_; }

 private:
  std::uint8_t buttons_ = 0;
};

}  // namespace host
