/*
 * Holds scan-code bytes until an interrupt latches one, counts acknowledgements on the control
 * port, and saves and loads everything but that count.
 */
#include "pc/keyboard_controller.h"

#include "pc/device_state.h"
#include "pc/ports.h"

namespace pc {

// The queue must not be empty here; Pc::deliver_interrupts tests has_pending before it calls.
void KeyboardController::latch_next() {
  data_ = queue_.front();
  queue_.pop_front();
}

void KeyboardController::write_control(u8 value) {
  // Only the fall from high to low counts: 80h, 80h, 00h adds one.
  if ((control_ & port::kKeyboardAcknowledge) && !(value & port::kKeyboardAcknowledge)) {
    ++acknowledgements_;
  }
  control_ = value;
}

void KeyboardController::save(StateWriter& out) const {
  out.put32(u32(queue_.size()));
  for (u8 code : queue_) out.put8(code);
  out.put8(data_);
  out.put8(control_);
}

void KeyboardController::load(StateReader& in) {
  std::deque<u8> queue(in.get_count(1));
  for (u8& code : queue) code = in.get8();
  u8 data = in.get8();
  u8 control = in.get8();
  queue_ = std::move(queue);
  data_ = data;
  control_ = control;
}

}  // namespace pc
