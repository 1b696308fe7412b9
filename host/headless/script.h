#pragma once
// The headless input script: one action per line, `STEP ACTION ARGS`, `#` starts a comment.
//   press KEY | release KEY | mouse X Y BUTTONS   (BUTTONS: none, left, right, both)
// STEP counts poll points from 0. Actions of one step run in the order of their lines.

#include <cstdint>
#include <istream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/headless/key_names.h"

namespace host {

struct ScriptAction {
  enum class Kind { press, release, mouse };
  Kind kind;
  KeyCode key{};              // press, release
  std::int16_t x = 0, y = 0;  // mouse
  std::uint8_t buttons = 0;   // mouse: bit 0 left, bit 1 right
};

class Script {
 public:
  void add(std::uint32_t step, ScriptAction action) { steps_[step].push_back(action); }
  // The actions of one step; empty when there are none.
  const std::vector<ScriptAction>& at(std::uint32_t step) const;
  // Whether any step presses the key.
  bool presses(KeyCode key) const;

 private:
  std::map<std::uint32_t, std::vector<ScriptAction>> steps_;
};

// A bad script; the message names the file and line ("FILE:LINE: what is wrong").
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

Script parse_script(std::istream& in, const std::string& file_name);
Script load_script(const std::string& path);

}  // namespace host
