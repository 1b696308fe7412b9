#include "src/editor/editor.h"

#include "src/editor/menu.h"
#include "src/editor/movemap.h"
#include "src/editor/overlay.h"
#include "src/editor/retype.h"
#include "src/frame/dos_services.h"
#include "src/frame/instance.h"
#include "src/frame/int.h"
#include "src/frame/keys.h"
#include "src/ui/box.h"
#include "src/world/mapo.h"
#include "src/world/play.h"

namespace zorban {

namespace {

constexpr u8 kScanF1 = 0x3B;
constexpr u8 kScanF2 = 0x3C;
constexpr u8 kScanF5 = 0x3F;
constexpr u8 kScanF6 = 0x40;
constexpr i16 kTypes = 2;

// Waits for the key's release when it is down: a key that acts once per press.
bool pressed(u8 scan_code) {
  if (!test_key(scan_code)) return false;
  wait_key_release(scan_code);
  return true;
}

// The objects move only while "Update:" is "On".
void draw_layers() {
  WorldData& w = ds().world;
  u16 bSprites = ds().editor.bUpdate ? 1 : 0;
  if (bSprites) Print(near_in(&ds(), w.szAboutMap), 0, 1);
  for (MAP* layer : {&w.map4, &w.map2, &w.map3, &w.map1}) map_display(layer_ref(*layer), bSprites);
}

// Leaving keeps bMapMove, bObjMove and the text screen as they are.
void leave_edit_mode() {
  ds().world.play.bEdit = 0;
  destroy_dialog();
}

void retype_selected() {
  EditorData& e = ds().editor;
  if (e.bObjSel) ChangeType(e.lpSelObj, u16(e.nType));
}

void object_keys() {
  EditorData& e = ds().editor;
  if (pressed(kScanF1)) {
    e.nType = i16(e.nType - 1);
    if (e.nType < 0) e.nType = kTypes - 1;
    retype_selected();
  }
  if (pressed(kScanF2)) {
    e.nType = i16(e.nType + 1);
    if (e.nType >= kTypes) e.nType = 0;
    retype_selected();
  }
  if (!e.bObjSel) return;
  OBJECT& o = *e.lpSelObj;
  if (pressed(kScanF5)) o.nSpeed = u16(o.nSpeed + 1);
  if (pressed(kScanF6)) {
    o.nSpeed = u16(o.nSpeed - 1);
    if (o.nSpeed == 0) o.nSpeed = 1;
  }
}

void edit_frame(Far<MAP> lpMap) {
  EditorData& e = ds().editor;
  update_dialog();
  draw_layers();
  if (pressed(kScanF12)) leave_edit_mode();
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
  if (ds().world.play.bEdit == 0) {
    PlayFrame();
  } else {
    edit_frame(lpMap);
  }
  dos_flush();
}

}  // namespace zorban
