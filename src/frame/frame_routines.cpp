#include "src/frame/int.h"
#include "src/frame/routines.h"

namespace zorban {

void add_frame_routines(RoutineTable& t) {
  ZORBAN_ROUTINE(t, key_handler);
  ZORBAN_ROUTINE(t, clk_handler);
}

}  // namespace zorban
