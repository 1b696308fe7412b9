#pragma once
// The system timer (channel 0 of the interval timer), not reprogrammed: it raises IRQ 0
// about 18.2 times a second. Here each tick is fed by the host (from wall-clock time in a
// window, one per step headless) and waits until it can be delivered. The BIOS's own timer
// handler, the default at vector 8, counts ticks since start.

#include "pc/types.h"

namespace pc {

class Pc;

class Timer {
 public:
  static constexpr u16 kHandlerOffset = 0xFEA5;

  void feed() { ++pending_; }
  bool has_pending() const { return pending_ != 0; }
  void take() { --pending_; }

  void bios_handler(Pc& pc);
  u32 bios_ticks() const { return bios_ticks_; }

 private:
  u32 pending_ = 0;
  u32 bios_ticks_ = 0;
};

}  // namespace pc
