/*
 * Writes a run's input as a text script under a three-line header, and checks before a replay that
 * the header fits the running build and the given start. The writer puts out the header when
 * constructed, then one line per action other than a tick, then the end line. The check reads back
 * only the header and compares it with text built from the same constants and the same
 * step-and-machine wording, so both sides must change together.
 */
#include "host/common/runs/recording.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "host/common/files/crc32.h"
#include "host/common/files/quote.h"
#include "host/common/runs/script.h"
#include "host/common/snapshots/program_identity.h"

namespace host {

namespace {

constexpr const char* kFirstLine = "# zorban recording";
constexpr const char* kProgram = "# program: ";
constexpr const char* kStart = "# start: ";

std::string start_line(const RecordingStart& start) {
  if (!start.snapshot) return "fresh";
  std::string file = start.snapshot_file;
  for (char& c : file) {
    // A line break in the file name would split the start line in two and spoil the header, so
    // control characters become '?'.
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return "snapshot " + file + " step " + std::to_string(start.snapshot->step) + " machine " +
         hex32(start.snapshot->machine_crc);
}

// The start line's text for a snapshot, without the file's name (which may have moved).
std::string snapshot_mark(const Snapshot& s) {
  // Must stay letter for letter the tail that start_line() writes, since the check compares the
  // two as text.
  return " step " + std::to_string(s.step) + " machine " + hex32(s.machine_crc);
}

bool starts_with(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

// Matching from the end lets the file name in between hold spaces or even the word "step".
bool ends_with(const std::string& text, const std::string& suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A header line, written with LF or CRLF line ends.
bool header_line(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace

RecordingWriter::RecordingWriter(const std::string& path, const RecordingStart& start)
    : path_(path), out_(path, std::ios::trunc) {
  if (!out_) throw RecordingError(path + ": cannot create the recording: " + std::strerror(errno));
  write(kFirstLine);
  write(kProgram + program_identity());
  write(kStart + start_line(start));
}

void RecordingWriter::record(std::uint32_t step, const InputAction& action) {
  // script_line() throws for a tick, so ticks must be held back here.
  if (action.kind != InputAction::Kind::tick) write(script_line(step, action));
}

void RecordingWriter::finish(std::uint32_t end_step) {
  write("# end: step " + std::to_string(end_step));
  // A failed write leaves the stream in its failed state and close() does not clear it, so the one
  // test after closing also catches errors from earlier lines.
  out_.close();
  if (!out_) throw RecordingError(path_ + ": the recording could not be written whole");
}

void RecordingWriter::write(const std::string& line) {
  // Each line goes out as it comes, so a session that ends abruptly leaves its input so far.
  out_ << line << '\n' << std::flush;
}

void check_recording_start(const std::string& path, const std::optional<Snapshot>& resume) {
  std::istringstream in(read_script_file(path));
  std::string first, program, start;
  if (!header_line(in, first) || first != kFirstLine) return;
  // A file that stops after its first line leaves these strings empty, and the prefix test below
  // then refuses it.
  header_line(in, program);
  header_line(in, start);
  if (!starts_with(program, kProgram) || !starts_with(start, kStart)) {
    throw RecordingError(path + ": a recording without its program and start lines");
  }
  std::string identity = program.substr(std::strlen(kProgram));
  if (identity != program_identity()) {
    throw RecordingError(printable_path(path) + ": recorded by another build of the program (" +
                         quoted_input(identity) + "; this is '" + program_identity() + "')");
  }
  // What follows the prefix is either "fresh", which allows no snapshot, or a snapshot text whose
  // step and machine must be those of the snapshot given.
  std::string from = start.substr(std::strlen(kStart));
  if (from == "fresh") {
    if (resume) {
      throw RecordingError(path + ": recorded from a fresh start, not from the snapshot given");
    }
  } else if (!resume || !starts_with(from, "snapshot ") ||
             !ends_with(from, snapshot_mark(*resume))) {
    throw RecordingError(printable_path(path) + ": recorded from " + quoted_input(from) +
                         ", which --load-state must give");
  }
}

}  // namespace host
