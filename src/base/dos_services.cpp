/*
 * Issues DOS calls through the emulated PC's interrupt 21h, with the function number in the high
 * byte of AX.
 */
#include "src/base/dos_services.h"

#include "src/base/binding.h"

namespace zorban {

void dos_exit(u8 code) {
  pc::Regs r;
  r.ax = u16(0x4C00 | code);
  machine().int21(r);
  throw pc::ProcessExit{code};  // not reached: the exit function does not return
}

std::optional<u8> dos_console_input() {
  pc::Regs r;
  r.ax = 0x0600;
  r.dx = 0x00FF;
  machine().int21(r);
  // DOS sets the zero flag when no character waits, so AL is read only past this test.
  if (r.zero) return std::nullopt;
  return r.al();
}

void dos_flush() {
  pc::Regs r;
  r.ax = 0x0CFF;
  machine().int21(r);
}

pc::FarAddr dos_get_vector(u8 vector) {
  pc::Regs r;
  r.ax = u16(0x3500 | vector);
  machine().int21(r);
  return {r.bx, r.es};
}

void dos_set_vector(u8 vector, pc::FarAddr handler) {
  pc::Regs r;
  r.ax = u16(0x2500 | vector);
  r.ds = handler.segment;
  r.dx = handler.offset;
  machine().int21(r);
}

}  // namespace zorban
