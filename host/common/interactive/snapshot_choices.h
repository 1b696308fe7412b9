#pragma once
// The snapshots of a folder to choose from, newest first (snapshot_folder.h), each read whole
// with a trial load (load_snapshot), so a damaged one, or one the program cannot resume from,
// is marked and cannot be chosen, and what a picker shows of it: a small picture of the game
// screen at its step, when it was saved, its step and its mode.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/common/screens/layout.h"
#include "host/common/screens/pixel_format.h"
#include "host/common/snapshots/snapshot.h"

namespace host {

// The game screen at half its size, one pixel of each two by two.
inline constexpr Size kThumbnail{160, 100};

struct SnapshotChoice {
  std::string name{};   // the file's own
  std::string saved{};  // when the file was written, local time: "2026-12-25 23:05"
  // The snapshot, read whole; none when it cannot be loaded, and `damage` says why (the
  // trial load's error without the file's name).
  std::optional<Snapshot> snapshot{};
  std::string damage{};
  bool edit_mode = false;
  // kThumbnail pixels row by row in the format asked for; empty when damaged.
  std::vector<std::uint32_t> thumbnail{};
};

// The DOS folder `dos_directory` is the one a run resumes in.
std::vector<SnapshotChoice> snapshot_choices(const std::string& folder,
                                             const std::string& dos_directory, PixelFormat format);

}  // namespace host
