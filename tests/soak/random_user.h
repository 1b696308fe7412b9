#pragma once
// A seeded random user at the keyboard and the mouse: at each step, the lines of a headless
// script (without the step) that it sends then. It presses and releases the keys the program
// reads (F-keys held for a while, Tab, Enter, the arrows, Left Shift, Backspace, O and P) and
// types, moves the mouse with either or both buttons down, and clicks with Left Shift or
// Backspace held. It never presses Escape. The same seed gives the same lines.

#include <cstdint>
#include <string>
#include <vector>

namespace soak {

class RandomUser {
 public:
  explicit RandomUser(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
  std::vector<std::string> step();

 private:
  struct HeldKey {
    const char* name;
    std::uint32_t steps_left;
  };

  std::uint32_t below(std::uint32_t n);
  void maybe_press(std::vector<std::string>& lines);
  void maybe_release(std::vector<std::string>& lines);
  void maybe_move(std::vector<std::string>& lines);
  bool held(const char* name) const;

  std::uint64_t state_;
  std::vector<HeldKey> held_;
  int x_ = 100;
  int y_ = 100;
  unsigned buttons_ = 0;
};

}  // namespace soak
