#pragma once
// What must hold between two frames of the bound program: the arena's chain covers it
// exactly; each layer's list is doubly linked, ends at offset 0 and holds allocated objects
// only; the selection is in the edited layer's list or none; in edit mode the current dialog,
// its control table, its controls and their item tables are live blocks of their records'
// sizes, or with no dialog current (one that found no room) the menu could still be built;
// every block in use belongs to exactly one of these; the cursor lies in its range.

#include <optional>
#include <string>

namespace soak {

// The first invariant found broken, described, or none.
std::optional<std::string> broken_invariant();

}  // namespace soak
