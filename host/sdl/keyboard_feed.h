#pragma once
// Key events of the window as the bytes a PC keyboard sends. It remembers which keys are down,
// so a lost focus can release all of them and a release is sent only for a key whose press
// was.

#include <cstdint>
#include <vector>

namespace host::sdl {

class KeyboardFeed {
 public:
  // A press of a key already down is the keyboard's typematic repeat: its make code again.
  std::vector<std::uint8_t> press(int sdl_scancode);
  std::vector<std::uint8_t> release(int sdl_scancode);
  std::vector<std::uint8_t> release_all();

 private:
  std::vector<int> down_;
};

}  // namespace host::sdl
