/*
 * Answers the program's DOS calls by the function number in AH, with results in the registers and
 * flags. File functions go to DosFiles, and unknown ones fail with carry set.
 */
#include "pc/dos.h"

#include "pc/device_state.h"
#include "pc/pc.h"

namespace pc {

void Dos::call(Pc& pc, Regs& r) {
  switch (r.ah()) {
    case 0x4C:
      // The exit leaves as an exception, so call() does not return to the program.
      throw ProcessExit{r.al()};
    case 0x06:
      if (r.dl() == 0xFF) console_input(pc, r);
      break;
    case 0x0C:
      pc.bios_keyboard.flush();
      // A waiting scan code belongs to a flushed key and must go too, or the next read would
      // return it.
      extended_pending_ = false;
      if (r.al() == 0x06 && r.dl() == 0xFF) console_input(pc, r);
      break;
    case 0x25:
      pc.vectors.set(r.al(), {r.dx, r.ds});
      break;
    case 0x35: {
      FarAddr a = pc.vectors.get(r.al());
      r.bx = a.offset;
      r.es = a.segment;
      break;
    }
    default:
      if (DosFiles::serves(r.ah())) {
        files.call(pc, r, directory_);
        break;
      }
      r.carry = true;
      r.ax = 0x0001;  // invalid function
      break;
  }
}

void Dos::console_input(Pc& pc, Regs& r) {
  if (extended_pending_) {
    extended_pending_ = false;
    r.set_al(extended_code_);
    r.zero = false;
    return;
  }
  BiosKeyboard::Key key;
  if (!pc.bios_keyboard.pop(key)) {
    r.set_al(0);
    r.zero = true;
    return;
  }
  r.zero = false;
  // A key without a character takes two reads: F1 gives 0 and then, on the next call, its scan
  // code 3Bh.
  if (key.character == 0) {
    extended_pending_ = true;
    extended_code_ = key.scan_code;
    r.set_al(0);
  } else {
    r.set_al(key.character);
  }
}

void Dos::save(StateWriter& out) const {
  out.put8(extended_pending_);
  out.put8(extended_code_);
  files.save(out);
}

void Dos::load(StateReader& in) {
  u8 extended_pending = in.get8();
  u8 extended_code = in.get8();
  check_state(extended_pending < 2, "a pending key that is neither 0 nor 1");
  files.load(in, directory_);
  // Set only after files.load(), which may throw, so a refused state leaves the pending key as it
  // was.
  extended_pending_ = extended_pending;
  extended_code_ = extended_code;
}

}  // namespace pc
