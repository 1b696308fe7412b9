#pragma once
// The keyboard controller.
//   Port 60h (read): the latched scan-code byte (set 1; bit 7 set for a release; E0h/E1h
//     prefix extended keys). Reading does not consume it: it stays until the next byte.
//   Port 61h: system control port B; reads return the last value written. Bit 7 written high
//     then low acknowledges the keyboard (counted).
// Bytes from the host wait in a queue, in order. Each keyboard interrupt latches exactly one
// byte into port 60h, as it is delivered; while IRQ 1 cannot be delivered the bytes wait.
// The next byte is latched when its interrupt is delivered, whether or not port 60h was read;
// a real controller waits for the read. The queue has no limit; a real keyboard holds about
// 16 bytes and drops the rest.

#include <deque>

#include "pc/types.h"

namespace pc {

class StateReader;
class StateWriter;

class KeyboardController {
 public:
  void feed(u8 code) { queue_.push_back(code); }
  bool has_pending() const { return !queue_.empty(); }
  // Moves the next queued byte into the data port.
  void latch_next();

  u8 read_data() const { return data_; }
  u8 read_control() const { return control_; }
  void write_control(u8 value);
  // The acknowledgements counted, for inspection; not the device's state.
  u32 acknowledgements() const { return acknowledgements_; }
  // The device's state, saved and loaded field by field (device_state.h).
  void save(StateWriter& out) const;
  void load(StateReader& in);

 private:
  std::deque<u8> queue_;
  u8 data_ = 0;
  u8 control_ = 0;
  u32 acknowledgements_ = 0;
};

}  // namespace pc
