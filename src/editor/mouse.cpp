/*
 * Connects the mouse driver to the editor. SetupMouse saves the driver's state and has it call
 * MouseInt, which turns an event into a cursor step, scrolls the map, passes presses to left_press
 * and steps to drag_selected, and limits the positions last. DelMouse restores from the buffer
 * that SetupMouse filled, so it must come after it.
 */
#include "src/editor/mouse.h"

#include <algorithm>

#include "src/base/binding.h"
#include "src/base/frame_data.h"
#include "src/base/routines.h"
#include "src/editor/drag.h"
#include "src/editor/editor_data.h"
#include "src/editor/movemap.h"
#include "src/editor/press.h"

namespace zorban {

namespace {

// Mouse driver functions (int 33h, AX).
constexpr u16 kReadPosition = 0x03;
constexpr u16 kColumnRange = 0x07;
constexpr u16 kRowRange = 0x08;
constexpr u16 kSetEventRoutine = 0x0C;
constexpr u16 kStateSize = 0x15;
constexpr u16 kSaveState = 0x16;
constexpr u16 kRestoreState = 0x17;
constexpr u16 kEnable = 0x20;
constexpr u16 kReset = 0x21;

// Event flags: moved, left pressed, left released, right pressed, right released.
constexpr u16 kCallMask = 0x1F;
constexpr u16 kMoved = 0x01;
constexpr u16 kLeftPressed = 0x02;
constexpr u16 kLeftReleased = 0x04;
// Button state.
constexpr u16 kLeftDown = 0x01;
constexpr u16 kRightDown = 0x02;

constexpr i16 kMaxColumn = 320;
constexpr i16 kMaxRow = 200;

pc::Regs mouse(u16 function, u16 cx = 0, u16 dx = 0, u16 es = 0) {
  pc::Regs r;
  r.ax = function;
  r.cx = cx;
  r.dx = dx;
  r.es = es;
  machine().int33(r);
  return r;
}

u16 mousebuffer_offset() {
  return near_of(editor_data().mousebuffer).off;
}

// A driver whose state does not fit keeps the zero buffer, which restores a driver that
// calls nothing.
void save_driver_state() {
  // The driver returns the size of its state in BX.
  if (mouse(kStateSize).bx > sizeof editor_data().mousebuffer) return;
  mouse(kSaveState, 0, mousebuffer_offset(), kDataSegment);
}

}  // namespace

void SetupMouse() {
  EditorData& e = editor_data();
  machine().cli();
  // Saved before the enable and reset calls, which would change the state to be kept.
  save_driver_state();
  mouse(kEnable);
  mouse(kReset);
  // The routine and the ranges follow the reset, which puts the driver back to its defaults.
  mouse(kSetEventRoutine, kCallMask, routine::MouseInt.number, kCodeSegment);
  mouse(kColumnRange, 0, kMaxColumn);
  mouse(kRowRange, 0, kMaxRow);
  pc::Regs position = mouse(kReadPosition);
  e.nEditX = s16(position.cx);
  e.nEditY = s16(position.dx);
}

void DelMouse() {
  mouse(kRestoreState, 0, mousebuffer_offset(), kDataSegment);
}

void MouseInt(pc::Regs& r) {
  EditorData& e = editor_data();
  FrameData& f = frame_data();
  i16 dx = 0;
  i16 dy = 0;
  if (r.ax & kMoved) {
    // The step is taken before the old position is overwritten: from 100 to column 97 gives dx =
    // -3, and a right drag then lowers mapx by 3.
    dx = i16(s16(r.cx) - e.nEditX);
    dy = i16(s16(r.dx) - e.nEditY);
    e.nEditX = s16(r.cx);
    e.nEditY = s16(r.dx);
    if (r.bx & kRightDown) {
      f.mapx = u16(f.mapx + dx);
      f.mapy = u16(f.mapy + dy);
    }
  }
  // The press comes after the cursor update, so it is tested at the new position, and before the
  // drag, so a movement in the same event already uses the mode and selection it chose.
  if (r.ax & kLeftPressed) left_press();
  // Sizing and rInit drags last for one press; the next starts from moving the whole object.
  if (r.ax & kLeftReleased) e.nEditMode = kDragObject;
  if ((r.ax & kMoved) && e.bObjSel && (r.bx & kLeftDown)) drag_selected(dx, dy);
  e.nEditX = std::clamp<i16>(e.nEditX, 0, kMaxColumn);
  e.nEditY = std::clamp<i16>(e.nEditY, 0, kMaxRow);
  f.mapx = clamp_scroll(f.mapx);
  f.mapy = clamp_scroll(f.mapy);
}

}  // namespace zorban
