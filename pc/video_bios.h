#pragma once
// The video BIOS, int 10h (function in AH, VESA functions in AX).
//   AH=00h  set mode AL (vga.h); bit 7 of AL keeps display memory as it is. The VESA window
//           goes back to position 0.
//   AX=4F01h  VESA mode information for mode CX into ES:DI (vesa.h); AX=004Fh on success,
//           014Fh for a mode the card does not offer.
//   AX=4F05h  the VESA window routine (vesa.h).
// Other functions change nothing.

#include "pc/regs.h"

namespace pc {

class Pc;

class VideoBios {
 public:
  void call(Pc& pc, Regs& r);
};

}  // namespace pc
