/*
 * Enters the world's object methods in the routine table it is given. leafplat2 adds only an
 * update, because its method table shares LEAFPLAT's display and define.
 */
#include "src/base/routines.h"
#include "src/world/leaf2pla.h"
#include "src/world/leafplat.h"
#include "src/world/object.h"
#include "src/world/player.h"

namespace zorban {

void add_world_routines(RoutineTable& t) {
  ZORBAN_ROUTINE(t, object_null);
  ZORBAN_ROUTINE(t, object_display);
  ZORBAN_ROUTINE(t, leafplat_update);
  ZORBAN_ROUTINE(t, leafplat2_update);
  ZORBAN_ROUTINE(t, leafplat_display);
  ZORBAN_ROUTINE(t, leafplat_define);
  ZORBAN_ROUTINE(t, player_update);
  ZORBAN_ROUTINE(t, player_define);
}

}  // namespace zorban
