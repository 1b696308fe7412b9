/*
 * Writes a run's input and checkpoints as script text through a sink, and checks before a replay
 * that a recording fits this build and its starting machine. The writer's constructor sends the
 * header, then record and checkpoint add lines as the run goes, and finish closes the text. The
 * checking half compares the parsed header with the same identity, digest and snapshot texts that
 * the writer puts out, so a change to one format has to be made on both sides.
 */
#include "host/common/runs/recording.h"

#include <cctype>

#include "host/common/files/crc32.h"
#include "host/common/files/quote.h"
#include "host/common/snapshots/code_digest.h"
#include "host/common/snapshots/program_identity.h"

namespace host {

namespace {

std::string start_line(const RecordingStart& start) {
  if (!start.snapshot) return "fresh";
  std::string file = start.snapshot_file;
  // A line break in the file's name would end the header line early, so control characters become
  // '?'.
  for (char& c : file) {
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  }
  return "snapshot " + file + " step " + std::to_string(start.snapshot->step) + " machine " +
         hex32(start.snapshot->machine_crc);
}

// The start line's text for a snapshot, without the file's name (which may have moved).
std::string snapshot_mark(const Snapshot& s) {
  // The leading space makes the match start at a whole word. It must stay the same text as the
  // tail of start_line.
  return " step " + std::to_string(s.step) + " machine " + hex32(s.machine_crc);
}

// Header values are compared in any case; the script has made their spacing single.
std::string folded(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string checkpoint_line(std::uint32_t step, std::uint32_t machine_crc) {
  return "# checkpoint: step " + std::to_string(step) + " machine " + hex32(machine_crc) + "\n";
}

bool ends_with(const std::string& text, const std::string& suffix) {
  // The size test comes first, because the subtraction would wrap for a text shorter than the
  // suffix.
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

RecordingWriter::RecordingWriter(Sink sink, const RecordingStart& start) : sink_(std::move(sink)) {
  write("# zorban recording");
  write("# program: " + program_identity());
  write(std::string("# code: ") + code_digest());
  write("# start: " + start_line(start));
}

void RecordingWriter::record(std::uint32_t step, const InputAction& action) {
  // script_line throws on a tick, so this filter has to come before it.
  if (action.kind != InputAction::Kind::tick) write(script_line(step, action));
}

void RecordingWriter::checkpoint(std::uint32_t step, std::uint32_t machine_crc) {
  // The same step can be offered twice, for instance when it is met again; the first CRC stands.
  if (last_checkpoint_ == step) return;
  last_checkpoint_ = step;
  sink_(checkpoint_line(step, machine_crc));
}

void RecordingWriter::finish(std::uint32_t end_step, std::optional<std::uint32_t> end_crc) {
  // A run that ends at 512, just after that step's regular checkpoint, would otherwise write it
  // twice.
  if (last_checkpoint_ == end_step) end_crc.reset();
  sink_(recording_end_lines(end_step, end_crc));
}

std::string recording_end_lines(std::uint32_t end_step, std::optional<std::uint32_t> end_crc) {
  return (end_crc ? checkpoint_line(end_step, *end_crc) : "") + "# end: step " +
         std::to_string(end_step) + "\n";
}

void RecordingWriter::write(const std::string& line) {
  sink_(line + '\n');
}

// Differences in program or start throw, and the code is compared last, so a warning is returned
// only for a recording that can otherwise be replayed. A script without a header is not checked at
// all.
std::optional<std::string> check_recording_start(const Script& script, const std::string& name,
                                                 const std::optional<Snapshot>& resume) {
  const std::optional<RecordingHeader>& header = script.header();
  if (!header) return std::nullopt;
  std::string file = printable_path(name);
  if (folded(header->program) != folded(program_identity())) {
    throw RecordingError(file + ": recorded by another build of the program (" +
                         quoted_input(header->program) + "; this is '" + program_identity() + "')");
  }
  // A snapshot start is matched by its first word and its ending only: "snapshot old name.sav step
  // 512 machine 1A2B3C4D" fits any file whose snapshot has that step and CRC, even when the name
  // holds spaces.
  std::string from = folded(header->start);
  if (from == "fresh") {
    if (resume) {
      throw RecordingError(file + ": recorded from a fresh start, not from the snapshot given");
    }
  } else if (!resume || from.rfind("snapshot ", 0) != 0 ||
             !ends_with(from, folded(snapshot_mark(*resume)))) {
    throw RecordingError(file + ": recorded from " + quoted_input(header->start) +
                         ", which --load-state must give");
  }
  // The code line may be absent, and then nothing is said about it.
  if (header->code && folded(*header->code) != folded(code_digest())) {
    return file + ": made by another version of the program (code " + quoted_input(*header->code) +
           "; this is code " + code_digest() + "): its replay is checked at its checkpoints";
  }
  return std::nullopt;
}

}  // namespace host
