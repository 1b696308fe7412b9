#pragma once
// The system timer (channel 0 of the interval timer), not reprogrammed: it raises IRQ 0
// about 18.2 times a second. Here each tick is fed by the host (from wall-clock time in a
// window, one per step headless) and raises a request that waits until it can be delivered.
// Like the controller's request bit, a request is one bit: ticks fed while one still waits
// merge into it.
// The BIOS's own timer handler, the default at vector 8, counts ticks and sends an
// end-of-interrupt; it does not chain to interrupt 1Ch as a real BIOS does.

#include "pc/types.h"

namespace pc {

class StateReader;
class StateWriter;

class Pc;

class Timer {
 public:
  static constexpr u16 kHandlerOffset = 0xFEA5;

  void feed() { requested_ = true; }
  bool requested() const { return requested_; }
  void acknowledge() { requested_ = false; }

  void bios_handler(Pc& pc);
  u32 bios_ticks() const { return bios_ticks_; }
  // The device's state, saved and loaded field by field (device_state.h).
  void save(StateWriter& out) const;
  void load(StateReader& in);

 private:
  bool requested_ = false;
  u32 bios_ticks_ = 0;
};

}  // namespace pc
