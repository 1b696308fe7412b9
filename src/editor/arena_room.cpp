/*
 * Answers by rehearsal: real frees and allocations run on the bound arena, and the copies of the
 * arena and the dialogs' records made beforehand are written back whatever the outcome. Both entry
 * points share one trial and differ only in whether a block is released first.
 */
#include "src/editor/arena_room.h"

#include "src/base/binding.h"
#include "src/dialog/dialog.h"
#include "src/dialog/dialog_data.h"
#include "src/editor/editor_data.h"
#include "src/runtime/malloc.h"
#include "src/runtime/runtime_data.h"
#include "src/world/object.h"

namespace zorban {

namespace {

// The range test comes before the cast, which would turn 65,546 into a request for 10 bytes.
bool allocate(u32 nSize) {
  return nSize <= 0xFFFF && zorban::malloc(u16(nSize)) != 0;
}

bool menu_fits() {
  for (u32 bytes : dialog_allocations(near_of(&dialog_data().menu.header))) {
    if (!allocate(bytes)) return false;
  }
  return true;
}

bool room_after(u16 npReleased) {
  const MallocData saved_arena = runtime_data().arena;
  // Destroying the dialog also changes the dialogs' own bookkeeping.
  const DialogData saved_dialogs = dialog_data();
  // Offset 0 means there is nothing to release.
  if (npReleased) zorban::free(npReleased);
  bool fits = allocate(sizeof(OBJECT));
  Near<DIALOG> current = editor_data().pDialog;
  if (fits && current) {
    call(dialog_methods(far_dialog(current)).Destroy, far_dialog(current));
  }
  fits = fits && menu_fits();
  runtime_data().arena = saved_arena;
  dialog_data() = saved_dialogs;
  return fits;
}

}  // namespace

bool room_after_creating() {
  return room_after(0);
}

bool room_after_retyping(Far<OBJECT> old) {
  return room_after(old.off);
}

}  // namespace zorban
