#include "pc/vectors.h"

#include "pc/bios_keyboard.h"
#include "pc/timer.h"

namespace pc {

Vectors::Vectors() {
  table_[8] = {Timer::kHandlerOffset, kBiosSegment};
  table_[9] = {BiosKeyboard::kHandlerOffset, kBiosSegment};
}

}  // namespace pc
