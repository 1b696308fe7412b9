#pragma once
// The VESA BIOS extension of the SVGA card, as far as the window layout goes.
//   int 10h AX=4F01h, CX=mode, ES:DI=buffer: mode information block (256 bytes) for mode 101h
//     (640x480x256): window A at segment A000h, 64 KB wide, readable and writable, no
//     window B, with the card's granularity and the window routine's far address. AX=004Fh
//     on return. Other modes: AX=014Fh (failed), buffer untouched.
//   Window routine (far call to C000h:0100h, or int 10h AX=4F05h), register set of 4F05h:
//     BH=0 set, BH=1 get; BL=window (0 = A); DX=position in granularity units. The window
//     shows display memory from position * granularity onwards. AX=004Fh, or 014Fh for a
//     window other than A.
// The granularity is a setting of the emulated card: 64 KB by default, 4 KB also works. A
// mode set puts the window back at position 0.
// A window position past the end of display memory makes the window's bytes an access error
// instead of reading open bus.

#include "pc/regs.h"
#include "pc/types.h"

namespace pc {

class StateReader;
class StateWriter;

class Vesa {
 public:
  static constexpr u16 kBiosSegment = 0xC000;
  static constexpr u16 kWindowRoutine = 0x0100;
  static constexpr u16 kWindowSegment = 0xA000;

  explicit Vesa(u16 granularity_kb = 64) : granularity_kb_(granularity_kb) {}

  u16 granularity_kb() const { return granularity_kb_; }
  // Fills a mode information block; false for a mode the card does not offer.
  bool mode_info(u16 mode, u8* block256) const;
  // The window routine of function 4F05h.
  void window_routine(Regs& r);

  u16 window_position() const { return position_; }
  void reset_window() { position_ = 0; }
  // The first byte of display memory the window shows.
  u32 window_base() const { return u32(position_) * granularity_kb_ * 1024; }
  // The device's state, saved and loaded field by field (device_state.h).
  void save(StateWriter& out) const;
  void load(StateReader& in);

 private:
  u16 granularity_kb_;
  u16 position_ = 0;
};

}  // namespace pc
