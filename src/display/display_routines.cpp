/*
 * The display part registers nothing, so the table stays unchanged.
 */
#include "src/base/routines.h"

namespace zorban {

void add_display_routines(RoutineTable&) {}

}  // namespace zorban
