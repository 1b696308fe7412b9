#pragma once
// The snapshots of a shelf to choose from, newest first, and what a picker shows of each: its
// name, when it was saved, and once judged by its bytes with a trial load (load_snapshot), a
// small picture of the game screen at its step, its step and its mode, or why it cannot be
// loaded. A choice keeps nothing else of its snapshot: the one chosen is read again to load.
// A past session (session_shelf.h) is a choice too, named by its journal: when it started and
// how long it went on, once judged how it ended and the picture of its last frame, or why it
// cannot be resumed.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "host/common/screens/layout.h"
#include "host/common/screens/pixel_format.h"
#include "pc/pc.h"

namespace host {

// The game screen at half its size, one pixel of each two by two.
inline constexpr Size kThumbnail{160, 100};

struct SnapshotChoice {
  enum class Verdict { unjudged, loadable, damaged };

  std::string name{};   // the file's own
  std::string saved{};  // when the file was written, local time: "2026-12-25 23:05"
  Verdict verdict = Verdict::unjudged;
  // Why it cannot be loaded: the trial load's error without the file's name.
  std::string damage{};
  std::uint32_t step = 0;
  bool edit_mode = false;
  bool other_version = false;  // made by other code than this build's (snapshot.h)
  // kThumbnail pixels row by row in the format asked for; empty unless loadable.
  std::vector<std::uint32_t> thumbnail{};
  // A past session's: its journal, and how it ended ("Escape", "killed"...) once judged.
  std::string journal{};
  std::string ending{};

  bool loadable() const { return verdict == Verdict::loadable; }
  bool session() const { return !journal.empty(); }
};

// The game screen on show as a kThumbnail picture in the format asked for.
std::vector<std::uint32_t> thumbnail_of(const pc::Pc& pc, PixelFormat format);

// The folder's numbered snapshots (snapshot_folder.h), newest first, not yet judged.
std::vector<SnapshotChoice> snapshot_choices(const std::string& folder);

// Judges the choice by its snapshot's bytes, resumed in a spare machine whose DOS folder is
// `dos_directory`, the one a run resumes in.
void judge_choice(SnapshotChoice& choice, std::span<const std::uint8_t> bytes,
                  const std::string& dos_directory, PixelFormat format);

}  // namespace host
