#include "pc/keyboard_controller.h"

namespace pc {

void KeyboardController::latch_next() {
  data_ = queue_.front();
  queue_.pop_front();
}

void KeyboardController::write_control(u8 value) {
  if ((control_ & 0x80) && !(value & 0x80)) ++acknowledgements_;
  control_ = value;
}

}  // namespace pc
