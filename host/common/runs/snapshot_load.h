#pragma once
// A snapshot file checked whole before a run depends on it: read and decoded, then resumed in a
// spare machine through the whole replay of its input up to its step, so a file that the
// program cannot resume from (a section no device takes, a fault on the way, a machine that
// does not come back to the saved one) is refused before anything of a run changes.

#include <string>

#include "host/common/snapshots/snapshot.h"

namespace host {

// The spare machine's DOS directory is dos_directory, as the run's will be. Throws
// SnapshotError "FILE: what is wrong"; a program fault on the way is "FILE: the program faulted
// while resuming: what".
Snapshot load_snapshot(const std::string& path, const std::string& dos_directory);

}  // namespace host
