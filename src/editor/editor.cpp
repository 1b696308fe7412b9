#include "src/editor/editor.h"

#include "pc/scan_codes.h"
#include "src/base/binding.h"
#include "src/base/dos_services.h"
#include "src/base/keys.h"
#include "src/dialog/dialog_data.h"
#include "src/editor/editor_data.h"
#include "src/editor/menu.h"
#include "src/editor/movemap.h"
#include "src/editor/overlay.h"
#include "src/editor/retype.h"
#include "src/ui/box.h"
#include "src/world/mapo.h"
#include "src/world/play.h"
#include "src/world/world_data.h"

namespace zorban {

namespace {

constexpr i16 kTypes = 2;

// Waits for the key's release when it is down: a key that acts once per press.
bool pressed(u8 scan_code) {
  if (!test_key(scan_code)) return false;
  wait_key_release(scan_code);
  return true;
}

// The objects move only while "Update:" is "On".
void draw_layers() {
  WorldData& w = world_data();
  u16 bSprites = editor_data().bUpdate ? 1 : 0;
  if (bSprites) Print(near_of(w.szAboutMap), 0, 1);
  for (MAP* layer : {&w.map4, &w.map2, &w.map3, &w.map1}) map_display(layer_ref(*layer), bSprites);
}

// F12 in play mode: the option menu on a cleared text screen.
void enter_edit_mode() {
  world_data().play.bEdit = 1;
  ClearDisplay();
  show_dialog(dialog_data().menu.header);
}

// Leaving keeps bMapMove, bObjMove and the text screen as they are.
void leave_edit_mode() {
  world_data().play.bEdit = 0;
  destroy_dialog();
}

void retype_selected() {
  EditorData& e = editor_data();
  if (e.bObjSel) ChangeType(e.lpSelObj, u16(e.nType));
}

void object_keys() {
  EditorData& e = editor_data();
  if (pressed(pc::scan::kF1)) {
    e.nType = i16(e.nType - 1);
    if (e.nType < 0) e.nType = kTypes - 1;
    retype_selected();
  }
  if (pressed(pc::scan::kF2)) {
    e.nType = i16(e.nType + 1);
    if (e.nType >= kTypes) e.nType = 0;
    retype_selected();
  }
  if (!e.bObjSel) return;
  OBJECT& o = *e.lpSelObj;
  if (pressed(pc::scan::kF5)) o.nSpeed = u16(o.nSpeed + 1);
  if (pressed(pc::scan::kF6)) {
    o.nSpeed = u16(o.nSpeed - 1);
    if (o.nSpeed == 0) o.nSpeed = 1;
  }
}

void edit_frame(Far<MAP> lpMap) {
  EditorData& e = editor_data();
  update_dialog();
  draw_layers();
  if (pressed(pc::scan::kF12)) leave_edit_mode();
  e.lpSelMap = lpMap;
  if (e.bMapMove) MoveMap();
  if (e.bObjMove) {
    DisplayRect(lpMap);
    ShowCursor();
    object_keys();
  }
}

}  // namespace

void Editor(Far<MAP> lpMap) {
  if (world_data().play.bEdit == 0) {
    PlayFrame();
    if (pressed(pc::scan::kF12)) enter_edit_mode();
  } else {
    edit_frame(lpMap);
  }
  dos_flush();
}

}  // namespace zorban
