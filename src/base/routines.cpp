/*
 * Checks the number before reading its entry, so an unknown or unregistered routine faults instead
 * of being called.
 */
#include "src/base/routines.h"

#include <string>

namespace zorban {

const RoutineEntry& RoutineTable::at(u16 number) const {
  if (number >= u16(Routine::count) || !entries_[number].fn) {
    throw pc::ProgramFault("call through routine reference " + std::to_string(number) +
                           ", where no routine lies");
  }
  return entries_[number];
}

}  // namespace zorban
