#pragma once
// A fault of the processor. The program followed what its memory says to something that is not
// there: memory outside a segment, code where none lies, a routine reference of no routine or
// of another signature, a null reference, no compiled sprite, a divisor of 0, a list or string
// that never ends. A real CPU would fault or run wild; here the run stops where the reference is
// resolved, and the host reports what faulted and at which step.

#include <stdexcept>

namespace pc {

struct ProgramFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace pc
