/*
 * Sets the two power-on vectors and saves or loads the table in vector order, offset before
 * segment.
 */
#include "pc/vectors.h"

#include "pc/bios_keyboard.h"
#include "pc/device_state.h"
#include "pc/timer.h"

namespace pc {

Vectors::Vectors() {
  table_[8] = {Timer::kHandlerOffset, kBiosSegment};
  table_[9] = {BiosKeyboard::kHandlerOffset, kBiosSegment};
}

void Vectors::save(StateWriter& out) const {
  for (FarAddr a : table_) {
    out.put16(a.offset);
    out.put16(a.segment);
  }
}

void Vectors::load(StateReader& in) {
  // Filled apart from table_, so the current vectors stay whole until every entry is read.
  std::array<FarAddr, 256> table;
  for (FarAddr& a : table) {
    a.offset = in.get16();
    a.segment = in.get16();
  }
  table_ = table;
}

}  // namespace pc
