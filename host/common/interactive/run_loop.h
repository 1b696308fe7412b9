#pragma once
// The runs of a session a user sits at: a fresh PC for each, from a new start each time the
// user loads a snapshot (LoadSnapshot), and the hold after a program fault.

#include <memory>
#include <optional>
#include <string>

#include "host/common/interactive/session_core.h"

namespace host {

// Runs the program on a fresh PC of `directory` until it ends, from a new start each time the
// user loads a snapshot; `pc` is the last run's PC afterwards. Throws SnapshotError when the
// first snapshot does not resume.
int run_sessions(SessionCore& core, std::unique_ptr<pc::Pc>& pc, zorban::ProgramMemory& memory,
                 const std::string& directory, std::optional<Snapshot> resume);
// As run_sessions, for the session that SessionCore::undo_after_end() has moved.
int go_on_after_end(SessionCore& core, std::unique_ptr<pc::Pc>& pc, zorban::ProgramMemory& memory,
                    const std::string& directory);

}  // namespace host
