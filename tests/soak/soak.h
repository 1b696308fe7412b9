#pragma once
// One run of the program in-process, driven step by step by an input source, with the
// invariants checked at every frame. Steps are poll points, exactly as for the headless host,
// and the run's input is kept as a headless script, so that `zorban --headless --script` with
// `--steps` replays it to the same state.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pc/pc.h"
#include "src/frame/instance.h"

namespace soak {

// The script lines (without the step) to send at one step.
using InputSource = std::function<std::vector<std::string>(std::uint32_t step)>;

struct RunOptions {
  InputSource input;
  std::uint32_t steps = 0;  // the run ends at this poll point unless the program ends first
  std::string directory;    // the emulated DOS's current directory
};

struct Failure {
  std::uint32_t step;
  std::string what;
};

// What the run went through.
struct Tally {
  std::uint64_t frames = 0;
  std::uint64_t edit_frames = 0;
  std::uint64_t key_wait_steps = 0;
  std::map<std::string, std::uint64_t> dialog_frames;  // by template
  std::uint64_t objects_created = 0;                   // frames after which map3 had more
  std::uint64_t objects_deleted = 0;                   // or fewer objects than before
  std::uint32_t most_objects = 0;
  std::uint32_t least_free_bytes = 0xFFFFFFFF;
};

// How the process ended, when it ended by itself.
struct ProcessEnd {
  int exit_code;
  std::uint32_t step;
  pc::PollPoint point;  // the kind of poll point at which the last input went in
  std::string where;    // "play", or the dialog's template, at that poll point
  bool text_mode;
  bool vectors_restored;     // 8 and 9 as before the start
  bool mask_restored;        // the interrupt controller's mask as before the start
  bool mouse_calls_nothing;  // no event routine, and events reach no program code
};

struct RunReport {
  std::optional<Failure> failure;
  std::optional<ProcessEnd> end;
  std::string script;
  Tally tally;
  std::shared_ptr<const zorban::ProgramMemory> memory;  // as the run left it
};

RunReport run(const RunOptions& options);

// A ProcessEnd that is a clean exit: status 0, text mode, vectors and mask back, the mouse
// silent; otherwise what is wrong.
std::optional<std::string> unclean(const ProcessEnd& end);

}  // namespace soak
