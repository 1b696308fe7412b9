#pragma once
// The interrupt controller (8259A, master only, fully nested mode).
//   Port 21h: interrupt mask; bit n set masks line n (0 timer, 1 keyboard). Reads return it.
//   Port 20h: command; 20h is a non-specific end-of-interrupt, clearing the highest-priority
//     line in service. Other commands are ignored.
// A requested line is delivered when it is unmasked and neither it nor a higher-priority
// (lower-numbered) line is in service; delivery puts it in service until an end-of-interrupt.
// A request on a masked or blocked line waits; the devices keep the requests (timer, keyboard).
// Initialisation commands are not understood: the controller is always as the BIOS set it up.

#include "pc/types.h"

namespace pc {

class StateReader;
class StateWriter;

class Pic {
 public:
  u8 mask() const { return mask_; }
  void write_mask(u8 mask) { mask_ = mask; }
  void write_command(u8 command);

  bool can_deliver(int line) const;
  void begin(int line) { in_service_ |= u8(1 << line); }
  u8 in_service() const { return in_service_; }
  // The end-of-interrupts written, for inspection; not the device's state.
  u32 end_of_interrupts() const { return end_of_interrupts_; }
  // The device's state, saved and loaded field by field (device_state.h).
  void save(StateWriter& out) const;
  void load(StateReader& in);

 private:
  u8 mask_ = 0xB8;  // as a DOS machine leaves it: timer, keyboard, cascade, COM ports open
  u8 in_service_ = 0;
  u32 end_of_interrupts_ = 0;
};

}  // namespace pc
