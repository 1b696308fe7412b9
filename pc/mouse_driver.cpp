#include "pc/mouse_driver.h"

#include <algorithm>
#include <cstring>

#include "pc/pc.h"

namespace pc {

void MouseDriver::call(Pc& pc, Regs& r) {
  switch (r.ax) {
    case 0x20:
      enabled_ = 1;
      break;
    case 0x21:
      routine_ = {};
      call_mask_ = 0;
      events_.clear();
      r.ax = 0xFFFF;
      r.bx = 2;
      break;
    case 0x0C:
      routine_ = {r.dx, r.es};
      call_mask_ = r.cx;
      break;
    case 0x07:
      min_x_ = i16(std::min(r.cx, r.dx));
      max_x_ = i16(std::max(r.cx, r.dx));
      x_ = std::clamp(x_, min_x_, max_x_);
      break;
    case 0x08:
      min_y_ = i16(std::min(r.cx, r.dx));
      max_y_ = i16(std::max(r.cx, r.dx));
      y_ = std::clamp(y_, min_y_, max_y_);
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

MouseDriver::State MouseDriver::state() const {
  return {routine_, call_mask_, x_, y_, min_x_, max_x_, min_y_, max_y_, buttons_, enabled_};
}

void MouseDriver::restore(const State& s) {
  routine_ = s.routine;
  call_mask_ = s.call_mask;
  x_ = s.x;
  y_ = s.y;
  min_x_ = s.min_x;
  max_x_ = s.max_x;
  min_y_ = s.min_y;
  max_y_ = s.max_y;
  buttons_ = s.buttons;
  enabled_ = s.enabled;
  events_.clear();
}

void MouseDriver::feed(i16 x, i16 y, u8 buttons) {
  x = std::clamp(x, min_x_, max_x_);
  y = std::clamp(y, min_y_, max_y_);
  u16 flags = 0;
  if (x != x_ || y != y_) flags |= 0x01;
  u8 changed = buttons ^ buttons_;
  if (changed & 1) flags |= (buttons & 1) ? 0x02 : 0x04;
  if (changed & 2) flags |= (buttons & 2) ? 0x08 : 0x10;
  x_ = x;
  y_ = y;
  buttons_ = buttons & 3;
  if (flags && enabled_) events_.push_back({flags, buttons_, x, y});
}

void MouseDriver::deliver(Pc& pc) {
  while (!events_.empty()) {
    Event e = events_.front();
    events_.pop_front();
    if (routine_ == FarAddr{} || !(e.flags & call_mask_)) continue;
    Regs r;
    r.ax = e.flags;
    r.bx = e.buttons;
    r.cx = u16(e.x);
    r.dx = u16(e.y);
    pc.call_far(routine_, r);
  }
}

}  // namespace pc
