#include "src/editor/mouse.h"
#include "src/frame/routines.h"

namespace zorban {

void add_editor_routines(RoutineTable& t) {
  ZORBAN_ROUTINE(t, MouseInt);
}

}  // namespace zorban
