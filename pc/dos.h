#pragma once
// DOS, int 21h, the functions the program uses.
//   4Ch exit with code AL: throws ProcessExit; never returns.
//   06h direct console I/O. DL=FFh: input; ZF set and AL=0 when no character waits, otherwise
//       AL is the character and ZF clear. An extended key comes as 0, then its scan code on
//       the next call. Never waits. Other DL: output, which goes nowhere here.
//   0Ch flush the typed-character buffer (a pending extended code included), then run input
//       function AL. Only 06h is offered; the waiting inputs (01h, 07h, 08h, 0Ah) run nothing.
//   25h set vector AL to DS:DX; 35h get vector AL into ES:BX.
//   File functions over one host directory, the emulated current directory:
//   1Ah set transfer area DS:DX; 4Eh find first DS:DX name, CX attributes; 3Dh open DS:DX;
//   3Ch create; 3Fh read BX handle CX bytes to DS:DX; 40h write; 3Eh close; 42h seek.
//   Failures set carry with an error code in AX; an unknown function fails with 01h.

#include <string>

#include "pc/regs.h"

namespace pc {

class Pc;

class Dos {
 public:
  void call(Pc& pc, Regs& r);
  void set_directory(std::string directory) { directory_ = std::move(directory); }
  const std::string& directory() const { return directory_; }

 private:
  void console_input(Pc& pc, Regs& r);

  std::string directory_ = ".";
  FarAddr transfer_area_{};
  bool extended_pending_ = false;
  u8 extended_code_ = 0;
};

}  // namespace pc
