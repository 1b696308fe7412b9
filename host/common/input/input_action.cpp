/*
 * Turns one input action into the bytes or events the PC takes. A key goes in as every byte
 * key_bytes gives, in order; a travel is refused with a logic_error.
 */
#include "host/common/input/input_action.h"

#include <stdexcept>

namespace host {

// Exactly the kinds that feed_action throws on; a new travel kind belongs in both.
bool is_travel(const InputAction& action) {
  return action.kind == InputAction::Kind::undo || action.kind == InputAction::Kind::redo ||
         action.kind == InputAction::Kind::back;
}

void feed_action(pc::Pc& pc, const InputAction& action) {
  switch (action.kind) {
    case InputAction::Kind::press:
    case InputAction::Kind::release:
      for (std::uint8_t b : key_bytes(action.key, action.kind == InputAction::Kind::release)) {
        pc.feed_scan_code(b);
      }
      break;
    case InputAction::Kind::mouse:
      pc.feed_mouse(action.x, action.y, action.buttons);
      break;
    case InputAction::Kind::tick:
      pc.feed_tick();
      break;
    case InputAction::Kind::undo:
    case InputAction::Kind::redo:
    case InputAction::Kind::back:
      throw std::logic_error("a travel fed to the PC");
  }
}

}  // namespace host
