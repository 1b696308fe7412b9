#include "src/frame/routines.h"

namespace zorban {

void add_frame_routines(RoutineTable&) {}

}  // namespace zorban
