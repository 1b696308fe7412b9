#include "src/frame/routines.h"

namespace zorban {

void add_ui_routines(RoutineTable&) {}

}  // namespace zorban
