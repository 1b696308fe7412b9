#pragma once
// The keys and mouse buttons a machine holds, set against those the person holds: after the
// machine was put back (an undo or a redo, a snapshot loaded) or the person's hands were
// elsewhere (the focus back), the machine is given the release of each key or button it holds
// and the person does not, as ordinary input.
//
// The machine holds a key when the program's key table has it down, or the BIOS's shift state
// (Shift, Ctrl); a button when the mouse driver has it down. A key is named by its make code
// alone, as the program reads it; its release is given without the E0h prefix.

#include <cstdint>
#include <vector>

#include "host/common/input/input_action.h"
#include "pc/pc.h"
#include "src/frame/data_segment.h"

namespace host {

struct HeldByPerson {
  // The make codes of the keys held (grey or not).
  std::vector<std::uint8_t> codes;
  std::uint8_t buttons = 0;  // bit 0 left, bit 1 right
};

std::vector<InputAction> releases_not_held(const pc::Pc& pc, const zorban::DataSegment& ds,
                                           const HeldByPerson& person);

}  // namespace host
