/*
 * Converts between scan-code bytes and input actions, and feeds single actions to the PC.
 * key_actions reads a stream of bytes into presses and releases, and feed_action sends such an
 * action back as bytes.
 */
#include "host/common/input/input_action.h"

#include <stdexcept>

namespace host {

// Callers must handle these themselves, since feed_action throws on them.
bool is_travel(const InputAction& action) {
  return action.kind == InputAction::Kind::undo || action.kind == InputAction::Kind::redo;
}

void feed_action(pc::Pc& pc, const InputAction& action) {
  switch (action.kind) {
    case InputAction::Kind::press:
    case InputAction::Kind::release:
      // A key may need more than one byte, and they must arrive in order.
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
      throw std::logic_error("an undo or a redo fed to the PC");
  }
}

std::vector<InputAction> key_actions(const std::vector<std::uint8_t>& bytes) {
  std::vector<InputAction> actions;
  // Remembers an E0h prefix until the key byte it belongs to; a prefix at the very end yields no
  // action.
  bool extended = false;
  for (std::uint8_t b : bytes) {
    if (b == 0xE0) {
      extended = true;
      continue;
    }
    // This prefix is dropped, and the bytes after it are read as ordinary keys.
    if (b == 0xE1) continue;
    // Bit 7 marks a release: E0h C8h becomes the release of extended key 48h.
    bool release = b & 0x80;
    actions.push_back({release ? InputAction::Kind::release : InputAction::Kind::press,
                       {extended, std::uint8_t(b & 0x7F)}});
    extended = false;
  }
  return actions;
}

}  // namespace host
