#pragma once
// A snapshot file checked whole before a run depends on it: read and decoded, then resumed in a
// spare machine through the whole replay of its input up to its step, so a file that the
// program cannot resume from (a section no device takes, a fault on the way, a machine that
// does not come back to the saved one) is refused before anything of a run changes.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "host/common/snapshots/snapshot.h"
#include "pc/pc.h"
#include "src/frame/instance.h"

namespace host {

// The spare machine's DOS directory is dos_directory, as the run's will be. Throws
// SnapshotError "FILE: what is wrong"; a program fault on the way is "FILE: the program faulted
// while resuming: what". `resumed`, if given, sees the spare machine at the snapshot's step.
using ResumedLook = std::function<void(const pc::Pc&, const zorban::ProgramMemory&)>;
Snapshot load_snapshot(const std::string& path, const std::string& dos_directory,
                       const ResumedLook& resumed = {});
// The same for a snapshot's bytes, as a shelf reads them; the message says what is wrong only.
Snapshot check_snapshot(std::span<const std::uint8_t> bytes, const std::string& dos_directory,
                        const ResumedLook& resumed = {});

}  // namespace host
