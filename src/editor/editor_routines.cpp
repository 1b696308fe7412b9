#include "src/frame/routines.h"

namespace zorban {

void add_editor_routines(RoutineTable&) {}

}  // namespace zorban
