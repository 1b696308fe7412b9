#pragma once
// The real-mode interrupt vector table: 256 far addresses at 0000:0000. At power-on vector 8
// points at the BIOS timer handler and vector 9 at the BIOS keyboard handler (segment F000h).
// DOS reads and writes them with int 21h functions 35h and 25h.
// The table is kept in the machine rather than in memory at 0000:0000, so only those two
// functions (and the machine's own interrupt delivery) reach it.

#include <array>

#include "pc/regs.h"

namespace pc {

class StateReader;
class StateWriter;

class Vectors {
 public:
  static constexpr u16 kBiosSegment = 0xF000;

  Vectors();
  FarAddr get(u8 vector) const { return table_[vector]; }
  void set(u8 vector, FarAddr address) { table_[vector] = address; }
  // The device's state, saved and loaded field by field (device_state.h).
  void save(StateWriter& out) const;
  void load(StateReader& in);

 private:
  std::array<FarAddr, 256> table_{};
};

}  // namespace pc
