#include "pc/timer.h"

#include "pc/pc.h"

namespace pc {

void Timer::bios_handler(Pc& pc) {
  ++bios_ticks_;
  pc.out8(0x20, 0x20);
}

}  // namespace pc
