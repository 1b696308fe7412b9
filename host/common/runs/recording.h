#pragma once
// A recording: the input a host gave, written as an input script (script.h) at the exact poll
// points, under a header that names the program and the run's start:
//   # zorban recording
//   # program: zorban 0.1.0 layout 1A2B3C4D
//   # start: fresh        or   # start: snapshot FILE step K machine 1A2B3C4D
//   ...one line an action...
//   # end: step N
// The start names a snapshot by its file, its step and the CRC-32 of its machine; the end is
// the step at which a replay stops, as --steps N would. Replaying the file headless from the
// same start gives the recorded run.

#include <cstdint>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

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
  // Creates the file and writes the header; throws RecordingError naming the file.
  RecordingWriter(const std::string& path, const RecordingStart& start);
  // Ticks are not written: each host gives them by its own clock.
  void record(std::uint32_t step, const InputAction& action);
  // The end line, then the file is closed: end_step is the step the run stands at, or the one
  // after the last when the program has ended (a replay then ends by itself, at the same
  // step). Throws RecordingError when the file could not be written whole.
  void finish(std::uint32_t end_step);

 private:
  void write(const std::string& line);

  std::string path_;
  std::ofstream out_;
};

// When the script at path is a recording, checks that this build and this start replay it:
// throws RecordingError naming the file and what differs. Any other script passes.
void check_recording_start(const std::string& path, const std::optional<Snapshot>& resume);

}  // namespace host
