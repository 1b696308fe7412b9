#pragma once
// A bound program with an empty arena and the main layer as the mouse's layer, for driving
// the mouse routine and the editor's operations directly.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "pc/scan_codes.h"
#include "src/editor/mouse.h"
#include "src/frame/instance.h"
#include "src/runtime/malloc.h"
#include "src/world/createob.h"
#include "src/world/mapo.h"
#include "tests/program_test.h"

namespace zorban {

class EditorFixture : public ProgramTest {
 protected:
  void SetUp() override {
    init_mem();
    e.lpSelMap = layer_ref(w.map3);
  }

  // A platform of the type at (x, y), first in the main layer's list as the mouse adds it.
  Far<OBJECT> add(u16 type, u16 x, u16 y) {
    Far<OBJECT> o = CreateObject(type, x, y);
    o->nPriority = 1;
    object_add(o, list_head(w.map3), 1);
    return o;
  }
  std::vector<Far<OBJECT>> objects() const {
    std::vector<Far<OBJECT>> list;
    for (Far<OBJECT> o = follow(w.map3.obFirst.lpNext); !o.null(); o = follow(o->lpNext)) {
      list.push_back(o);
    }
    return list;
  }
  // Every link of the list leads back: each object's lpPrev is the one before it.
  void expect_linked() const {
    Far<OBJECT> prev = list_head(w.map3);
    for (Far<OBJECT> o : objects()) {
      EXPECT_EQ(o->lpPrev.off, prev.off);
      prev = o;
    }
  }

  // One event as the driver passes it.
  void event(u16 flags, u16 buttons, i16 x, i16 y) {
    pc::Regs r;
    r.ax = flags;
    r.bx = buttons;
    r.cx = u16(x);
    r.dx = u16(y);
    MouseInt(r);
  }
  void move_to(i16 x, i16 y, u16 buttons = 0) { event(0x01, buttons, x, y); }
  void press(i16 x, i16 y) {
    move_to(x, y);
    event(0x02, 1, x, y);
  }
  void release() { event(0x04, 0, e.nEditX, e.nEditY); }
  void click(i16 x, i16 y) {
    press(x, y);
    release();
  }
  void hold(u8 scan_code, bool down) { ds().frame.key_table[scan_code] = down ? 1 : 0; }
  static constexpr u8 kBackspace = pc::scan::kBackspace;
  static constexpr u8 kLeftShift = pc::scan::kLeftShift;

  EditorData& e = memory->ds.editor;
  WorldData& w = memory->ds.world;
};

}  // namespace zorban
