#pragma once
// A host's key events, by USB HID usage (key_table.h), as the bytes a PC keyboard sends. It
// remembers which keys are down, so a lost focus can release all of them and a release is
// sent only for a key whose press was. A key pressed and released between the same two poll
// points stays down until the next one, so the program, which polls its key table, sees
// every tap.

#include <cstdint>
#include <vector>

namespace host {

class KeyboardFeed {
 public:
  // A press of a key already down is the keyboard's typematic repeat: its make code again.
  std::vector<std::uint8_t> press(int usage);
  std::vector<std::uint8_t> release(int usage);
  std::vector<std::uint8_t> release_all();
  // A new poll point begins: the releases held back for taps.
  std::vector<std::uint8_t> next_poll_point();

 private:
  std::vector<int> down_;
  std::vector<int> pressed_since_poll_;
  std::vector<int> held_back_;
};

}  // namespace host
