#pragma once
// The mouse driver, int 33h. Position is in the driver's coordinates, clamped to the ranges
// set by functions 07h and 08h. The host feeds absolute positions and the button state; the
// driver turns each change into an event (bit 0 moved, 1 left pressed, 2 left released,
// 3 right pressed, 4 right released) and queues it. Queued events reach the event routine only
// when the program lets them in (Pc::deliver_mouse_events), each as a far call with
// AX = event flags, BX = buttons (bit 0 left, bit 1 right), CX = column, DX = row, and only
// those events whose flags meet the routine's call mask.
//   20h enable   21h software reset   0Ch install event routine (CX mask, ES:DX routine)
//   07h column range (CX..DX)   08h row range (CX..DX)   03h position and buttons
//   15h state size (BX)   16h save state (ES:DX)   17h restore state (ES:DX)

#include <deque>

#include "pc/regs.h"

namespace pc {

class Pc;

class MouseDriver {
 public:
  void call(Pc& pc, Regs& r);
  void feed(i16 x, i16 y, u8 buttons);
  void deliver(Pc& pc);

  FarAddr event_routine() const { return routine_; }
  u16 call_mask() const { return call_mask_; }
  i16 x() const { return x_; }
  i16 y() const { return y_; }

  struct State {
    FarAddr routine;
    u16 call_mask;
    i16 x, y;
    i16 min_x, max_x, min_y, max_y;
    u8 buttons;
    u8 enabled;
  };

 private:
  struct Event {
    u16 flags;
    u8 buttons;
    i16 x, y;
  };
  State state() const;
  void restore(const State& s);

  std::deque<Event> events_;
  FarAddr routine_{};
  u16 call_mask_ = 0;
  i16 x_ = 0, y_ = 0;
  i16 min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = 199;
  u8 buttons_ = 0;
  u8 enabled_ = 1;
};

}  // namespace pc
