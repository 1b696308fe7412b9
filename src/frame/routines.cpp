/*
 * Looks up routines by number and builds the table they are found in on first use.
 */
#include "src/frame/routines.h"

namespace zorban {

const RoutineEntry& RoutineTable::at(Routine r) const {
  // The range test comes first, so entries_ is never read past its end; an unregistered number
  // throws as well.
  if (u16(r) >= u16(Routine::count) || !entries_[u16(r)].fn) {
    throw std::logic_error("call through routine reference " + std::to_string(u16(r)) +
                           ", where no routine lies");
  }
  return entries_[u16(r)];
}

const RoutineTable& routine_table() {
  static const RoutineTable table = [] {
    RoutineTable t;
    add_frame_routines(t);
    add_display_routines(t);
    add_world_routines(t);
    add_runtime_routines(t);
    add_ui_routines(t);
    add_dialog_routines(t);
    add_editor_routines(t);
    return t;
  }();
  return table;
}

}  // namespace zorban
