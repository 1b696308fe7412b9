#pragma once
// The whole machine's state as sections, one a device, each named by a four-letter tag and
// saved by the device itself (device_state.h), in a fixed order:
//   CPU  the interrupt flag       VGA  display memory, mode, CRT start address
//   VESA the window position      DAC  the colour table and its indices
//   TEXT the text memory          KBC  the controller's queue and ports
//   BKBD the BIOS buffer, shifts  TIMR the tick request, BIOS ticks
//   PIC  mask, in service         VECT the 256 vectors
//   MOUS the mouse driver         DOS  console input state, transfer area, open files
// Not state: the host hook, the mapped segments and program code (the program's binding), the
// emulated DOS's directory (the host's setting).

#include <span>
#include <string>
#include <vector>

#include "pc/pc.h"

namespace pc {

struct StateSection {
  std::string tag;  // four characters
  std::vector<u8> bytes;
  friend bool operator==(const StateSection&, const StateSection&) = default;
};

std::vector<StateSection> save_machine(const Pc& pc);
// The same into sections saved before, whose buffers it reuses (no allocation once warm).
void save_machine(const Pc& pc, std::vector<StateSection>& sections);

// Throws DeviceStateError naming the section at fault: a missing or unexpected section, one
// too short or too long, a value no device could hold. A load that throws may have loaded
// some devices, so load into a machine that is not yet running.
void load_machine(Pc& pc, std::span<const StateSection> sections);

// Throws DeviceStateError unless the machine, at a poll point, takes the keyboard's interrupt
// there: the interrupt flag set, the keyboard's line open at the interrupt controller and no
// line in service (every handler ends its interrupt before it returns).
void check_takes_keys(const Pc& pc);

}  // namespace pc
