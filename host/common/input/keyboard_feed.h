#pragma once
// A host's key events, by USB HID usage, as the presses and releases the PC is given, each
// event translated once through the key table (key_table.h). It remembers which keys are
// down, so a lost focus can release all of them and a release is given only for a key whose
// press was. A key pressed and released between the same two poll points stays down until the
// next one, so the program, which polls its key table, sees every tap.

#include <optional>
#include <vector>

#include "host/common/input/input_action.h"

namespace host {

class KeyboardFeed {
 public:
  // A press of a key already down is the keyboard's typematic repeat: its press again.
  std::optional<InputAction> press(int usage);
  std::optional<InputAction> release(int usage);
  std::vector<InputAction> release_all();
  // A new poll point begins: the releases held back for taps.
  std::vector<InputAction> next_poll_point();

 private:
  std::vector<int> down_;
  std::vector<int> pressed_since_poll_;
  std::vector<int> held_back_;
};

}  // namespace host
