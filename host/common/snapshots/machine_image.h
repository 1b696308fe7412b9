#pragma once
// The whole machine at a poll point, as a snapshot holds it: the program's data segment
// (DSEG) and back buffer (BACK), byte for byte, then every device's section (pc/machine_state.h).

#include <cstdint>
#include <vector>

#include "pc/machine_state.h"
#include "src/frame/instance.h"

namespace host {

using MachineImage = std::vector<pc::StateSection>;

MachineImage capture_machine(const pc::Pc& pc, const zorban::ProgramMemory& memory);
// The same into an image captured before, whose buffers it reuses (no allocation once warm).
void capture_machine(const pc::Pc& pc, const zorban::ProgramMemory& memory, MachineImage& image);

// Throws pc::DeviceStateError naming the section at fault; the PC may then be in part
// loaded (pc/machine_state.h), the program memory is untouched.
void restore_machine(const MachineImage& image, pc::Pc& pc, zorban::ProgramMemory& memory);

// Throws pc::DeviceStateError unless the restored machine, at a poll point, takes keys: the
// PC delivers the keyboard's interrupt (pc::check_takes_keys), the vectors are the program's
// handlers, and its keyboard handler passes bytes on to the BIOS's.
void check_takes_keys(const pc::Pc& pc, const zorban::ProgramMemory& memory);

// A CRC-32 over every section's tag, length and bytes, to compare two machines.
std::uint32_t machine_crc(const MachineImage& image);
// The same CRC of the machine as it stands, with no copy of the program's memory; the devices'
// sections are saved into `devices`, whose buffers a caller taking many keeps.
std::uint32_t machine_crc(const pc::Pc& pc, const zorban::ProgramMemory& memory,
                          MachineImage& devices);
std::uint32_t machine_crc(const pc::Pc& pc, const zorban::ProgramMemory& memory);

}  // namespace host
