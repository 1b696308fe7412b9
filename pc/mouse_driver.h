#pragma once
// The mouse driver, int 33h (function in AX).
//   20h enable: the driver follows the mouse (it is enabled from the start).
//   21h software reset: no event routine, call mask 0, pending events dropped, ranges back to
//       0..639 and 0..199, cursor at their centre (320, 100). Returns AX=FFFFh, BX=2 buttons.
//   0Ch install the event routine ES:DX with call mask CX; pending events are dropped.
//   07h column range CX..DX; 08h row range CX..DX (signed; given the wrong way round they
//       are swapped). The cursor is moved into the new range.
//   03h BX=buttons (bit 0 left, bit 1 right), CX=column, DX=row.
//   15h BX=size of the driver state; 16h save it to ES:DX; 17h restore it from ES:DX (pending
//       events are dropped). A zero-filled buffer restores a driver with no event routine.
// The host feeds absolute positions and the button state. The driver clamps the position to
// the ranges and turns each change into an event: bit 0 moved, 1 left pressed, 2 left
// released, 3 right pressed, 4 right released. Events wait in a queue and reach the event
// routine only when the program lets them in (Pc::deliver_mouse_events), each as a far call
// with AX = the event's flags within the call mask, BX = buttons, CX = column, DX = row; an
// event with no flag in the call mask calls nothing.
// The driver draws no cursor of its own and passes no motion counts (SI, DI); the routine is
// called at the program's delivery point rather than from the mouse's interrupt.

#include <deque>

#include "pc/regs.h"

namespace pc {

class StateReader;
class StateWriter;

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
  u8 buttons() const { return buttons_; }
  std::size_t pending_events() const { return events_.size(); }
  // The device's state, saved and loaded field by field (device_state.h).
  void save(StateWriter& out) const;
  void load(StateReader& in);

  // The saved driver state, as functions 16h and 17h copy it.
  struct [[gnu::packed]] State {
    FarAddr routine;
    u16 call_mask;
    i16 x, y;
    i16 min_x, max_x, min_y, max_y;
    u8 buttons;
    u8 enabled;
  };
  static_assert(sizeof(State) == 20);

 private:
  struct Event {
    u16 flags;
    u8 buttons;
    i16 x, y;
  };
  State state() const;
  void restore(const State& s);
  void reset();
  void clamp_position();

  std::deque<Event> events_;
  FarAddr routine_{};
  u16 call_mask_ = 0;
  i16 x_ = 320, y_ = 100;
  i16 min_x_ = 0, max_x_ = 639, min_y_ = 0, max_y_ = 199;
  u8 buttons_ = 0;
  u8 enabled_ = 1;
};

}  // namespace pc
