/*
 * Keeps the one current dialog in the editor data and replaces it as the menu's handlers ask. A
 * handler reads the data value of the chosen item, destroys the current dialog before it builds
 * the next, and sets the flags that the frame routine acts on.
 */
#include "src/editor/menu.h"

#include "src/base/binding.h"
#include "src/dialog/dialog_data.h"
#include "src/editor/editor_data.h"
#include "src/ui/box.h"
#include "src/ui/listbox.h"
#include "src/world/world_data.h"

namespace zorban {

namespace {

// Data values of the option list's items.
constexpr u16 kDesignTrack = 1;
constexpr u16 kReturnToGame = 2;
constexpr u16 kMoveMap = 3;
constexpr u16 kMoveObjects = 4;
// Data values of "Update:".
constexpr u16 kUpdateOff = 1;
constexpr u16 kUpdateOn = 2;
// The menu's "Update:" list.
constexpr u16 kUpdateList = 1;

Near<DIALOG>& current_dialog() {
  return editor_data().pDialog;
}

// The list's own method table supplies both calls: the current index first, then the item at that
// index.
u16 current_data(Far<CONTROL> list) {
  const Table_LISTBOX& m = listbox_methods(list);
  return call(m.GetItem, list, call(m.GetCurrent, list)).nData;
}

}  // namespace

void show_dialog(const DIALOGHEADER& t) {
  Near<DIALOG> d = dialog_construct(near_of(&t));
  current_dialog() = d;
  // When construction gives null there is no current dialog, and update_dialog and destroy_dialog
  // do nothing.
  if (d) call(dialog_methods(far_dialog(d)).Display, far_dialog(d));
}

void destroy_dialog() {
  Near<DIALOG> d = current_dialog();
  // Cleared before the call, so the editor data does not name a dialog that is being destroyed.
  current_dialog() = {};
  if (d) call(dialog_methods(far_dialog(d)).Destroy, far_dialog(d));
}

void update_dialog() {
  Near<DIALOG> d = current_dialog();
  if (d) call(dialog_methods(far_dialog(d)).Update, far_dialog(d));
}

void InitMenu(Far<DIALOG> Dialog) {
  // nCurN takes 0 or 1 here, whereas ChangeUpdate compares data values 1 and 2.
  as<LISTBOX>(dialog_control(*Dialog, kUpdateList)).nCurN = editor_data().bUpdate ? 1 : 0;
}

u16 ChangeUpdate(Far<CONTROL> ListBox) {
  u16 data = current_data(ListBox);
  if (data == kUpdateOff) editor_data().bUpdate = 0;
  if (data == kUpdateOn) editor_data().bUpdate = 1;
  return 1;
}

u16 Select(Far<CONTROL> ListBox) {
  DialogData& t = dialog_data();
  EditorData& e = editor_data();
  // The value is read before any case destroys the dialog; ListBox is not used after that.
  switch (current_data(ListBox)) {
    case kDesignTrack:
      destroy_dialog();
      ClearDisplay();
      show_dialog(t.myDialog.header);
      break;
    case kReturnToGame:
      // The menu's picture stays on the text screen.
      world_data().play.bEdit = 0;
      destroy_dialog();
      break;
    case kMoveMap:
      // No ClearDisplay here, so the new dialog is drawn over the menu's picture.
      destroy_dialog();
      show_dialog(t.dmapmove.header);
      e.bMapMove = 1;
      break;
    case kMoveObjects:
      destroy_dialog();
      show_dialog(t.dobjmove.header);
      e.bObjMove = 1;
      break;
    default:
      break;
  }
  return 0;
}

u16 Stop(Far<CONTROL>) {
  destroy_dialog();
  ClearDisplay();
  show_dialog(dialog_data().menu.header);
  // Both moves go off, whichever was on, so the next edit frame neither scrolls by keys nor edits
  // objects.
  editor_data().bObjMove = 0;
  editor_data().bMapMove = 0;
  return 0;
}

}  // namespace zorban
