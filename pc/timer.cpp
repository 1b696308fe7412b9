/*
 * Counts ticks in the BIOS handler and carries the waiting request and the count through a saved
 * state.
 */
#include "pc/timer.h"

#include "pc/device_state.h"
#include "pc/pc.h"
#include "pc/ports.h"

namespace pc {

void Timer::bios_handler(Pc& pc) {
  ++bios_ticks_;
  pc.out8(port::kPicCommand, port::kEndOfInterrupt);
}

void Timer::save(StateWriter& out) const {
  out.put8(requested_);
  out.put32(bios_ticks_);
}

void Timer::load(StateReader& in) {
  u8 requested = in.get8();
  u32 bios_ticks = in.get32();
  check_state(requested < 2, "a tick request that is neither 0 nor 1");
  requested_ = requested;
  bios_ticks_ = bios_ticks;
}

}  // namespace pc
