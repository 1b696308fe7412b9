/*
 * Registers die, so that error_routine can refer to it by number.
 */
#include "src/base/routines.h"
#include "src/runtime/files.h"

namespace zorban {

void add_runtime_routines(RoutineTable& t) {
  ZORBAN_ROUTINE(t, die);
}

}  // namespace zorban
