#pragma once
// DOS, int 21h, the functions the program uses.
//   4Ch exit with code AL: throws ProcessExit; never returns.
//   06h direct console I/O. DL=FFh: input; ZF set and AL=0 when no character waits, otherwise
//       AL is the character and ZF clear. An extended key comes as 0, then its scan code on
//       the next call. Never waits. Other DL: output, which goes nowhere here.
//   0Ch flush the typed-character buffer (a pending extended code included), then run input
//       function AL. Only 06h is offered; the waiting inputs (01h, 07h, 08h, 0Ah) run nothing.
//   25h set vector AL to DS:DX; 35h get vector AL into ES:BX.
//   1Ah, 3Ch to 3Fh, 40h, 42h, 4Eh: the file functions, over the host directory that is the
//       emulated current directory (dos_files.h).
//   Failures set carry with an error code in AX; an unknown function fails with 01h.

#include <string>

#include "pc/dos_files.h"
#include "pc/regs.h"

namespace pc {

class StateReader;
class StateWriter;

class Pc;

class Dos {
 public:
  void call(Pc& pc, Regs& r);
  void set_directory(std::string directory) { directory_ = std::move(directory); }
  const std::string& directory() const { return directory_; }
  // The device's state, saved and loaded field by field (device_state.h).
  void save(StateWriter& out) const;
  void load(StateReader& in);

  DosFiles files;

 private:
  void console_input(Pc& pc, Regs& r);

  std::string directory_ = ".";
  bool extended_pending_ = false;
  u8 extended_code_ = 0;
};

}  // namespace pc
