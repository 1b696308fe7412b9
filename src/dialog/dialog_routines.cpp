#include "src/frame/routines.h"

namespace zorban {

void add_dialog_routines(RoutineTable&) {}

}  // namespace zorban
