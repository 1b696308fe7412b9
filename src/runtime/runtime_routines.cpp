#include "src/frame/routines.h"

namespace zorban {

void add_runtime_routines(RoutineTable&) {}

}  // namespace zorban
