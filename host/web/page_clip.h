#pragma once
// The page's side of its clips (site/clips.js): the snapshot the session's recording starts
// from, kept beside the recording for the clip worker, and the clip keys and button.

#include <optional>

#include "host/common/snapshots/snapshot.h"

namespace host::web {

// In the page's own file system, where the page's script reads it; none for a fresh start.
inline constexpr const char* kRecordingStartFile = "/zorban-recording-start.snap";

// At the start of each run of the session's recording.
void keep_recording_start(const std::optional<Snapshot>& resume);
// Saves a clip of the last 30 seconds, as the page's "Save clip" does.
void save_past_clip();

}  // namespace host::web
