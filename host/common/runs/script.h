#pragma once
// The input script of headless runs and recordings: one action per line, `STEP ACTION ARGS`,
// `#` starts a comment.
//   press KEY | release KEY | mouse X Y BUTTONS   (BUTTONS: none, left, right, both)
//   undo | redo                                   (the session's history, history.h)
// STEP counts poll points from 0. Actions of one step run in the order of their lines, but
// for undo and redo, which act at their step's poll point before any of its input. A line
// `# end: step N` (a recording's last) gives the step at which the run ends.

#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/common/input/input_action.h"
#include "host/common/input/key_names.h"

namespace host {

class Script {
 public:
  void add(std::uint32_t step, InputAction action);
  // The actions of one step; empty when there are none.
  const std::vector<InputAction>& at(std::uint32_t step) const;
  // The first step from `from` on that presses the key; whether any does; whether any step
  // undoes or redoes.
  std::optional<std::uint32_t> first_press(KeyCode key, std::uint32_t from = 0) const;
  bool presses(KeyCode key, std::uint32_t from = 0) const {
    return first_press(key, from).has_value();
  }
  bool travels() const;
  // The step of the `# end: step N` line, if there is one.
  std::optional<std::uint32_t> end_step() const { return end_step_; }
  void set_end_step(std::uint32_t step) { end_step_ = step; }

 private:
  std::map<std::uint32_t, std::vector<InputAction>> steps_;
  std::optional<std::uint32_t> end_step_;
};

// A bad script; the message names the file and line ("FILE:LINE: what is wrong").
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

Script parse_script(std::istream& in, const std::string& file_name);

// A script file is read whole, without blocking, and only as a regular file of at most this.
inline constexpr std::size_t kMostScriptBytes = 256 * 1024 * 1024;
// The file's text; throws ScriptError "FILE: cannot read the script: why".
std::string read_script_file(const std::string& path);
Script load_script(const std::string& path);

// The line of one action (not a tick), without its newline.
std::string script_line(std::uint32_t step, const InputAction& action);

}  // namespace host
