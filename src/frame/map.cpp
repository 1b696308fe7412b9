/*
 * Runs the program from start to exit: sets up the machine, repeats frames until quit is set, then
 * restores the machine. Each frame turns the scene position into layer positions, which the editor
 * and the screen copy then work from.
 */
#include "src/frame/map.h"

#include "src/base/dos_services.h"
#include "src/display/pcx.h"
#include "src/display/video.h"
#include "src/editor/editor.h"
#include "src/editor/mouse.h"
#include "src/frame/instance.h"
#include "src/frame/int.h"
#include "src/runtime/files.h"
#include "src/runtime/malloc.h"
#include "src/ui/box.h"
#include "src/world/mapo.h"
#include "src/world/scene.h"

namespace zorban {

// For (100, 50) this gives map1 (200, 164), map2 (50, 49) and map3 (100, 82): double, half and
// equal speed.
LayerPositions layer_positions(u16 mapx, u16 mapy) {
  u16 y3 = u16(mapy + 32);
  return {
      .map1 = {shl(mapx, 1), u16(shl(mapy, 1) + 64)},
      .map2 = {lsr(mapx, 1), u16(lsr(y3, 1) + 8)},
      .map3 = {mapx, y3},
  };
}

namespace {

void start_up() {
  // InitInts turns interrupts on again once its handlers are in place.
  machine().cli();
  set_dta_buffer();
  SetupSVGA();
  ClearDisplay();
  SetMode(0x13);
  InitInts();
  ClearPages();
  init_mem();
  SetPage(0);
  ReadPCX(far_of(&ds().frame.szPcx[0]), {0, kVideoWindowSegment});
  SetPage(1);
  ReadPCX(far_of(&ds().frame.szPcx[0]), {0, kVideoWindowSegment});
  SetPalette(Far<u8>::in_data_segment(near_in(&ds(), ds().assets.BGU0FDCPAL.data())));
  BuildScene();
}

void set_layer_positions() {
  LayerPositions p = layer_positions(ds().frame.mapx, ds().frame.mapy);
  WorldData& w = ds().world;
  w.map1.nX = p.map1.nX;
  w.map1.nY = p.map1.nY;
  w.map2.nX = p.map2.nX;
  w.map2.nY = p.map2.nY;
  w.map3.nX = p.map3.nX;
  w.map3.nY = p.map3.nY;
}

void frame_loop() {
  // quit is tested between frames only, so the frame that sets it is still shown.
  while (ds().frame.quit == 0) {
    // The one point where mouse events reach the program (see pc/mouse_driver.h).
    machine().deliver_mouse_events();
    set_layer_positions();
    Editor(layer_ref(ds().world.map3));
    ToScreen();
  }
}

[[noreturn]] void shut_down() {
  DelMouse();
  RemoveInts();
  SetMode(3);
  dos_exit(0);
}

}  // namespace

void Start() {
  start_up();
  frame_loop();
  shut_down();
}

}  // namespace zorban
