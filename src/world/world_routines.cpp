#include "src/frame/routines.h"

namespace zorban {

void add_world_routines(RoutineTable&) {}

}  // namespace zorban
