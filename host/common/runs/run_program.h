#pragma once
// Starts the program on a PC and runs it until the process ends.

#include <cstdint>
#include <string>

#include "pc/pc.h"
#include "src/frame/instance.h"

namespace host {

// Binds memory and PC, installs the host hook and runs the program's entry point. Returns the
// process's exit code. When the host's session travels in its history (SessionJump), the PC and
// the memory are put back as at power-on and the program starts again, for the session to
// resume the machine travelled to. Any other exception the host throws from its hook (to end a
// run early) passes through to the caller.
int run_program(pc::Pc& pc, pc::Host* host, zorban::ProgramMemory& memory);

// The exit status of a run that a program fault stopped (pc/fault.h), and the hosts' words for
// it: "the program faulted at step N: what".
inline constexpr int kProgramFaultStatus = 3;
std::string fault_report(std::uint32_t step, const pc::ProgramFault& fault);

}  // namespace host
