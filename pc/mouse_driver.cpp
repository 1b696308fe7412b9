/*
 * Keeps a mouse position, button state and ranges, and turns host input into queued events. feed()
 * compares new input with the current state and queues the differences; deliver() later empties
 * the queue into the program's routine. Program calls and loads change the same state, and those
 * that replace the routine or the whole state also drop the queue. Throughout, each range is
 * ordered and the position lies inside it.
 */
#include "pc/mouse_driver.h"

#include <algorithm>
#include <cstring>
#include <tuple>
#include <utility>

#include "pc/device_state.h"
#include "pc/pc.h"

namespace pc {

namespace {
std::pair<i16, i16> ordered_range(u16 a, u16 b) {
  // The limits are compared as signed: 100 and FFF6h give -10..100. minmax returns references to
  // the two temporaries, so they must be copied into the returned pair within this expression.
  return std::minmax(i16(a), i16(b));
}
}  // namespace

void MouseDriver::call(Pc& pc, Regs& r) {
  switch (r.ax) {
    case 0x20:
      enabled_ = 1;
      break;
    case 0x21:
      reset();
      r.ax = 0xFFFF;
      r.bx = 2;
      break;
    case 0x0C:
      routine_ = {r.dx, r.es};
      call_mask_ = r.cx;
      events_.clear();
      break;
    case 0x07:
      std::tie(min_x_, max_x_) = ordered_range(r.cx, r.dx);
      clamp_position();
      break;
    case 0x08:
      std::tie(min_y_, max_y_) = ordered_range(r.cx, r.dx);
      clamp_position();
      break;
    case 0x03:
      r.bx = buttons_;
      r.cx = u16(x_);
      r.dx = u16(y_);
      break;
    case 0x15:
      r.bx = sizeof(State);
      break;
    case 0x16: {
      State s = state();
      std::memcpy(pc.far_ptr({r.dx, r.es}, sizeof s), &s, sizeof s);
      break;
    }
    case 0x17: {
      State s;
      std::memcpy(&s, pc.far_ptr({r.dx, r.es}, sizeof s), sizeof s);
      restore(s);
      break;
    }
    default:
      break;
  }
}

// Leaves the buttons and the enabled flag alone.
void MouseDriver::reset() {
  routine_ = {};
  call_mask_ = 0;
  events_.clear();
  min_x_ = 0;
  max_x_ = 639;
  min_y_ = 0;
  max_y_ = 199;
  x_ = 320;
  y_ = 100;
}

// std::clamp requires min <= max, so the ranges must be ordered before this is called.
void MouseDriver::clamp_position() {
  x_ = std::clamp(x_, min_x_, max_x_);
  y_ = std::clamp(y_, min_y_, max_y_);
}

MouseDriver::State MouseDriver::state() const {
  return {routine_, call_mask_, x_, y_, min_x_, max_x_, min_y_, max_y_, buttons_, enabled_};
}

void MouseDriver::restore(const State& s) {
  routine_ = s.routine;
  call_mask_ = s.call_mask;
  // A buffer holds whatever the program put there: keep the ranges ordered and the
  // position inside them.
  std::tie(min_x_, max_x_) = std::minmax(s.min_x, s.max_x);
  std::tie(min_y_, max_y_) = std::minmax(s.min_y, s.max_y);
  x_ = s.x;
  y_ = s.y;
  clamp_position();
  buttons_ = s.buttons & 3;
  enabled_ = s.enabled;
  events_.clear();
}

void MouseDriver::feed(i16 x, i16 y, u8 buttons) {
  // Input is dropped entirely while disabled, so the stored position and buttons stay as they
  // were.
  if (!enabled_) return;
  x = std::clamp(x, min_x_, max_x_);
  y = std::clamp(y, min_y_, max_y_);
  buttons &= 3;
  u16 flags = 0;
  if (x != x_ || y != y_) flags |= 0x01;
  // Bits that differ are buttons that changed. Going from left held (1) to right held (2) changes
  // both and gives 04h | 08h: left released, right pressed, in a single event.
  u8 changed = buttons ^ buttons_;
  if (changed & 1) flags |= (buttons & 1) ? 0x02 : 0x04;
  if (changed & 2) flags |= (buttons & 2) ? 0x08 : 0x10;
  x_ = x;
  y_ = y;
  buttons_ = buttons;
  // Repeating the same state queues nothing, nor does pushing further against the edge of a range.
  if (flags) events_.push_back({flags, buttons_, x, y});
}

void MouseDriver::deliver(Pc& pc) {
  while (!events_.empty()) {
    Event e = events_.front();
    // Copied and removed before the call, because the routine may itself call the driver and clear
    // the queue.
    events_.pop_front();
    // The mask is applied at delivery, so one set while events wait decides about those events. A
    // masked event is discarded, not kept.
    u16 flags = e.flags & call_mask_;
    if (routine_ == FarAddr{} || flags == 0) continue;
    Regs r;
    r.ax = flags;
    r.bx = e.buttons;
    r.cx = u16(e.x);
    r.dx = u16(e.y);
    pc.call_far(routine_, r);
  }
}

void MouseDriver::save(StateWriter& out) const {
  // load() reads the fields back in exactly this order.
  for (u16 v : {routine_.offset, routine_.segment, call_mask_, u16(x_), u16(y_), u16(min_x_),
                u16(max_x_), u16(min_y_), u16(max_y_)}) {
    out.put16(v);
  }
  out.put8(buttons_);
  out.put8(enabled_);
  out.put32(u32(events_.size()));
  for (const Event& e : events_) {
    out.put16(e.flags);
    out.put8(e.buttons);
    out.put16(u16(e.x));
    out.put16(u16(e.y));
  }
}

void MouseDriver::load(StateReader& in) {
  State s;
  s.routine.offset = in.get16();
  s.routine.segment = in.get16();
  s.call_mask = in.get16();
  s.x = i16(in.get16());
  s.y = i16(in.get16());
  s.min_x = i16(in.get16());
  s.max_x = i16(in.get16());
  s.min_y = i16(in.get16());
  s.max_y = i16(in.get16());
  s.buttons = in.get8();
  s.enabled = in.get8();
  // One saved event takes 7 bytes: 2 for the flags, 1 for the buttons and 2 for each coordinate.
  std::deque<Event> events(in.get_count(7));
  for (Event& e : events) {
    e.flags = in.get16();
    e.buttons = in.get8();
    e.x = i16(in.get16());
    e.y = i16(in.get16());
  }
  // Tested before restore(), which would quietly swap the ranges and clamp the position instead of
  // rejecting them.
  check_state(s.min_x <= s.x && s.x <= s.max_x && s.min_y <= s.y && s.y <= s.max_y,
              "a cursor outside its ranges");
  check_state(s.buttons < 4 && s.enabled < 2, "an unknown button or enable state");
  restore(s);
  // Must follow restore(), which clears the queue.
  events_ = std::move(events);
}

}  // namespace pc
