#pragma once
// Starts the program on a PC and runs it until the process ends.

#include "pc/pc.h"
#include "src/frame/instance.h"

namespace host {

// Binds memory and PC, installs the host hook and runs the program's entry point. Returns the
// process's exit code. An exception the host throws from its hook (to end a run early) passes
// through to the caller.
int run_program(pc::Pc& pc, pc::Host* host, zorban::ProgramMemory& memory);

}  // namespace host
