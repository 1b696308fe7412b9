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

// The record a template record makes, 0 for a list item or an unknown type.
u16 control_bytes(const DCONTROL& r) {
  switch (r.nType) {
    case kNumDisplay:
    case kStaticText:
      return sizeof(TEXT);
    case kNumberField:
    case kTextField:
      return sizeof(TEXTEDIT);
    case kListBox:
      return sizeof(LISTBOX);
    case kButton:
      return sizeof(BUTTON);
    default:
      return 0;
  }
}

bool allocate(u32 nSize) {
  return nSize <= 0xFFFF && zorban::malloc(u16(nSize)) != 0;
}

// The allocations of dialog_construct for the template, in its order.
bool template_fits(const DIALOGHEADER& h) {
  const auto* records = reinterpret_cast<const DCONTROL*>(&h + 1);
  if (!allocate(sizeof(DIALOG)) || !allocate(u32(h.nControls) * sizeof(Near<CONTROL>))) {
    return false;
  }
  for (u16 i = 0; i < h.nControls; ++i) {
    const DCONTROL& r = records[i];
    u16 bytes = control_bytes(r);
    if (bytes && !allocate(bytes)) return false;
    if (r.nType == kListBox && !allocate(u32(r.Prop.nValue) * sizeof(LISTBOXITEM))) {
      return false;
    }
  }
  return true;
}

bool every_template_fits() {
  const DialogData& d = dialog_data();
  const MallocData start = runtime_data().arena;
  bool fits = true;
  for (const DIALOGHEADER* h :
       {&d.menu.header, &d.myDialog.header, &d.dobjmove.header, &d.dmapmove.header}) {
    runtime_data().arena = start;
    fits = fits && template_fits(*h);
  }
  return fits;
}

bool room_after(u16 npReleased) {
  const MallocData saved_arena = runtime_data().arena;
  // Destroying the dialog also changes the dialogs' own bookkeeping.
  const DialogData saved_dialogs = dialog_data();
  bool fits = allocate(sizeof(OBJECT));
  if (fits && npReleased) zorban::free(npReleased);
  Near<DIALOG> current = editor_data().pDialog;
  if (fits && current) {
    call(dialog_methods(far_dialog(current)).Destroy, far_dialog(current));
  }
  fits = fits && every_template_fits();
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
