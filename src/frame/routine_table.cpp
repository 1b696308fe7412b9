/*
 * Builds the routine table from the ZORBAN_ROUTINES list, once, on the first call.
 */
#include "src/base/routines.h"
#include "src/dialog/dialog.h"
#include "src/editor/menu.h"
#include "src/editor/mouse.h"
#include "src/frame/int.h"
#include "src/runtime/files.h"
#include "src/ui/button.h"
#include "src/ui/control.h"
#include "src/ui/listbox.h"
#include "src/ui/num.h"
#include "src/ui/numedit.h"
#include "src/ui/text.h"
#include "src/ui/textedit.h"
#include "src/world/leaf2pla.h"
#include "src/world/leafplat.h"
#include "src/world/object.h"
#include "src/world/player.h"

namespace zorban {

const RoutineTable& routine_table() {
  static const RoutineTable table = [] {
    RoutineTable t;
// The name serves as routine number, text and function, so each listed routine needs its
// declaration among the includes above; signature goes unused here.
#define ZORBAN_REGISTER(name, signature) t.add(routine::name, #name, &name);
    ZORBAN_ROUTINES(ZORBAN_REGISTER)
#undef ZORBAN_REGISTER
    return t;
  }();
  return table;
}

}  // namespace zorban
