#pragma once
// The input script of headless runs and recordings: one action per line, `STEP ACTION ARGS`,
// `#` starts a comment, and a line may end in LF or CRLF.
//   press KEY | release KEY | mouse X Y BUTTONS   (BUTTONS: none, left, right, both)
//   undo | redo | back N                          (the session's history, history.h)
// STEP counts poll points from 0. Actions of one step run in the order of their lines, but
// for the travels (undo, redo, back), which act at their step's poll point before any of its
// input; `back N` puts back the machine of poll point N (before N's input), N below STEP.
// Comment lines of the form `# KEY: VALUE` carry a recording's own lines (recording.h); the
// key and the words are read in any case and spacing:
//   # end: step N                     the step at which the run ends
//   # checkpoint: step N machine X    the machine's CRC-32 at step N (checkpoints.h)
// and, in a recording's header only (after `# zorban recording`, before any action):
//   # program: IDENTITY   # code: DIGEST   # start: fresh | snapshot FILE step K machine X

#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "host/common/input/input_action.h"
#include "host/common/input/key_names.h"

namespace host {

// A recording's header, its values with their spacing made single.
struct RecordingHeader {
  std::string program;
  std::optional<std::string> code;
  std::string start;
};

class Script {
 public:
  // The actions of one step; empty when there are none.
  std::span<const InputAction> at(std::uint32_t step) const;
  // The first step from `from` on that presses the key; whether any does; whether any step
  // undoes or redoes.
  std::optional<std::uint32_t> first_press(KeyCode key, std::uint32_t from = 0) const;
  bool presses(KeyCode key, std::uint32_t from = 0) const {
    return first_press(key, from).has_value();
  }
  bool travels() const;
  // The lowest step a `back` from `from` on goes back to, if any does.
  std::optional<std::uint32_t> lowest_back(std::uint32_t from = 0) const;
  // The step of the last action; none when there is no action.
  std::optional<std::uint32_t> last_action_step() const {
    return steps_.empty() ? std::nullopt : std::optional(steps_.back());
  }
  // The step of the `# end: step N` line, if there is one.
  std::optional<std::uint32_t> end_step() const { return end_step_; }
  void set_end_step(std::uint32_t step) { end_step_ = step; }
  // The checkpoints: the machine's CRC-32 at each step that has one.
  const std::map<std::uint32_t, std::uint32_t>& checkpoints() const { return checkpoints_; }
  void add_checkpoint(std::uint32_t step, std::uint32_t machine_crc);
  // A recording's header; none for a script written by hand.
  const std::optional<RecordingHeader>& header() const { return header_; }
  void set_header(RecordingHeader header) { header_ = std::move(header); }

 private:
  std::vector<std::uint32_t> steps_;  // ascending, one for each action
  std::vector<InputAction> actions_;
  std::optional<std::uint32_t> end_step_;
  std::map<std::uint32_t, std::uint32_t> checkpoints_;
  std::optional<RecordingHeader> header_;

  friend Script parse_script_text(std::string_view text, const std::string& file_name);
};

// A bad script; the message names the file and line ("FILE:LINE: what is wrong").
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The script in the text; file_name names it in messages. A file that starts as a recording
// (its `# zorban recording` line, or its program or start line, before any action) must hold
// the header whole, or it is refused.
Script parse_script_text(std::string_view text, const std::string& file_name);
Script parse_script(std::istream& in, const std::string& file_name);

// A script file is read whole, without blocking, and only as a regular file of at most this.
inline constexpr std::size_t kMostScriptBytes = 256 * 1024 * 1024;
// The file's text; throws ScriptError "FILE: cannot read the script: why".
std::string read_script_file(const std::string& path);
Script load_script(const std::string& path);

// The line of one action (not a tick), without its newline.
std::string script_line(std::uint32_t step, const InputAction& action);

}  // namespace host
