#include "src/base/routines.h"

namespace zorban {

const RoutineEntry& RoutineTable::at(Routine r) const {
  if (u16(r) >= u16(Routine::count) || !entries_[u16(r)].fn) {
    throw std::logic_error("call through routine reference " + std::to_string(u16(r)) +
                           ", where no routine lies");
  }
  return entries_[u16(r)];
}

}  // namespace zorban
