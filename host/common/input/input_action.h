#pragma once
// One piece of input a host gives at a poll point: a key's press or release, the mouse's
// position and buttons, a timer tick, or a travel in the session's history (an undo, a redo,
// a step back to an earlier poll point; given to the session, never to the PC). Scripts and
// recordings hold all but the ticks; a snapshot's input holds what the PC was given, ticks
// included.

#include <cstdint>

#include "host/common/input/key_code.h"
#include "pc/pc.h"

namespace host {

struct InputAction {
  enum class Kind : std::uint8_t { press, release, mouse, tick, undo, redo, back };
  Kind kind;
  KeyCode key{};              // press, release
  std::int16_t x = 0, y = 0;  // mouse
  std::uint8_t buttons = 0;   // mouse: bit 0 left, bit 1 right
  std::uint32_t to = 0;       // back: the step gone back to
  friend bool operator==(const InputAction&, const InputAction&) = default;
};

bool is_travel(const InputAction& action);

// Feeds the action to the PC, as the keyboard, the mouse or the timer would send it.
void feed_action(pc::Pc& pc, const InputAction& action);

}  // namespace host
