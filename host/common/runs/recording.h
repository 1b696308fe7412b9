#pragma once
// A recording: the input a host gave, written as an input script (script.h) at the exact poll
// points, under a header that names the program, its code and the run's start, with the
// machine's checkpoints along the way:
//   # zorban recording
//   # program: zorban 0.1.0 layout 1A2B3C4D
//   # code: 0123456789ABCDEF
//   # start: fresh        or   # start: snapshot FILE step K machine 1A2B3C4D
//   ...one line an action, and every 256 steps...
//   # checkpoint: step 256 machine 1A2B3C4D
//   # checkpoint: step N machine 1A2B3C4D
//   # end: step N
// The program line's layout must be this build's for a replay; the code line names the code
// that made it (code_digest.h), and another code only warns, since its checkpoints tell
// whether the replay goes as the recording went (checkpoints.h). The start names a snapshot by
// its file, its step and the CRC-32 of its machine; the end is the step at which a replay
// stops, as --steps N would, with the machine's checkpoint there.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include "host/common/runs/script.h"
#include "host/common/snapshots/snapshot.h"

namespace host {

struct RecordingError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct RecordingStart {
  std::optional<Snapshot> snapshot;  // none: a fresh start
  std::string snapshot_file;
};

class RecordingWriter {
 public:
  // Where the text goes, a piece at a time, as it comes.
  using Sink = std::function<void(const std::string& text)>;
  // Writes the header.
  RecordingWriter(Sink sink, const RecordingStart& start);
  // Ticks are not written: each host gives them by its own clock.
  void record(std::uint32_t step, const InputAction& action);
  // The machine's CRC-32 at the step, before its input; a step's second is not written.
  void checkpoint(std::uint32_t step, std::uint32_t machine_crc);
  // The end: the checkpoint of the machine as the run ended (none after a program fault), then
  // the end line. end_step is the step the run stands at, or the one after the last when the
  // program has ended (a replay then ends by itself, at the same step).
  void finish(std::uint32_t end_step, std::optional<std::uint32_t> end_crc);

 private:
  void write(const std::string& line);

  Sink sink_;
  std::optional<std::uint32_t> last_checkpoint_;
};

// The lines that end a recording (what finish writes): the end's checkpoint, when there is
// one, and the end line; for a host that ends a copy of the recording while it goes on.
std::string recording_end_lines(std::uint32_t end_step, std::optional<std::uint32_t> end_crc);

// When the script is a recording, checks that this build and this start replay it: throws
// RecordingError naming the file (`name`) and what differs. Any other script passes. Returns
// the warning to give when the recording names other code than this build's.
std::optional<std::string> check_recording_start(const Script& script, const std::string& name,
                                                 const std::optional<Snapshot>& resume);

}  // namespace host
