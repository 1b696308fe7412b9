#pragma once
// Snapshots: the whole machine at a poll point of a run, and its file (docs/SNAPSHOTS.md).
// The machine is kept as it stood at the last frame poll point at or before the snapshot's
// own, with the input the host gave from there on: a run resumes at a frame poll point,
// where the program's flow is always the same, and the program itself replays the rest, so
// a snapshot taken inside a key wait resumes inside the same wait.

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/common/input/input_action.h"
#include "host/common/snapshots/machine_image.h"

namespace host {

struct TimedInput {
  std::uint32_t step;
  InputAction action;
  friend bool operator==(const TimedInput&, const TimedInput&) = default;
};

struct Snapshot {
  std::string identity;           // program_identity() of the build that made it
  std::string code;               // its code_digest(); empty from a file of version 2
  std::uint32_t step = 0;         // the poll point it stands at, before that point's input
  std::uint32_t frame_step = 0;   // the last frame poll point at or before it
  MachineImage frame_machine;     // the machine at frame_step
  std::vector<TimedInput> input;  // what the host gave at frame_step .. step - 1
  std::uint32_t machine_crc = 0;  // machine_crc() of the machine at step
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// A snapshot refused; the message says what is wrong (and, from read_snapshot, names the file).
struct SnapshotError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::vector<std::uint8_t> encode_snapshot(const Snapshot& snapshot);

// Checks the file's frame: magic, version, length, CRC-32, this build's identity, the section
// table and the input; throws SnapshotError.
Snapshot decode_snapshot(std::span<const std::uint8_t> bytes);

// A snapshot file's size is checked before it is read: a limit well above any real one.
inline constexpr std::size_t kMostSnapshotBytes = 16 * 1024 * 1024;

// When the snapshot was made by other code than this build's, what a host says of it: "made
// by another version of the program (code X; this is code Y)". It loads all the same.
std::optional<std::string> other_version(const Snapshot& snapshot);

// Reads the file (a regular file of at most kMostSnapshotBytes) and decodes it. Throws
// SnapshotError "FILE: what is wrong". load_snapshot (runs/snapshot_load.h) also resumes it.
Snapshot read_snapshot(const std::string& path);

}  // namespace host
