/*
 * Ends interrupts in priority order and decides from the mask and in-service bits whether a line
 * may be delivered.
 */
#include "pc/pic.h"

#include "pc/device_state.h"
#include "pc/ports.h"

namespace pc {

void Pic::write_command(u8 command) {
  if (command != port::kEndOfInterrupt) return;
  ++end_of_interrupts_;
  for (int line = 0; line < 8; ++line) {
    if (in_service_ & (1 << line)) {
      in_service_ &= u8(~(1 << line));
      return;
    }
  }
}

bool Pic::can_deliver(int line) const {
  if (mask_ & (1 << line)) return false;
  u8 blocking = u8((1 << (line + 1)) - 1);
  return (in_service_ & blocking) == 0;
}

void Pic::save(StateWriter& out) const {
  out.put8(mask_);
  out.put8(in_service_);
}

void Pic::load(StateReader& in) {
  u8 mask = in.get8();
  u8 in_service = in.get8();
  mask_ = mask;
  in_service_ = in_service;
}

}  // namespace pc
