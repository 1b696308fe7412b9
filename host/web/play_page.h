#pragma once
// The game in the page, paced by the browser's clock, with the page's keyboard and mouse: from
// the snapshot given, or a fresh start, playing the recording given at real speed first. When
// the program ends the page offers to go back (an undo of the Escape), and the session goes on.
// The warning, when given, is the page's first message (a recording of other code).

#include <optional>
#include <string>

#include "host/common/runs/script.h"
#include "host/common/snapshots/snapshot.h"

namespace host::web {

[[noreturn]] void run_play_page(std::optional<Snapshot> resume, std::optional<Script> replay,
                                std::optional<std::string> warning);

}  // namespace host::web
