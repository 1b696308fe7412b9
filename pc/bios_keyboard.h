#pragma once
// The BIOS keyboard handler, the default at vector 9, and its typed-character buffer.
//   On each keyboard interrupt it reads one byte from port 60h, keeps the shift state,
//   translates a make code to a character (US layout) and appends (character, scan code) to
//   the buffer, then sends an end-of-interrupt. It does not touch port 61h (an AT BIOS leaves
//   the acknowledgement to the controller).
//   Characters: Backspace 08h, Tab 09h (Shift+Tab 0 and 0Fh), Enter 0Dh, Escape 1Bh; Shift
//   and Caps Lock pick the shifted letters; Ctrl with a letter gives 01h to 1Ah. Keys without
//   a character (F1 to F10, the keypad's cursor keys...) give character 0 and their scan code.
//   F11 and F12 are stored as 0 with 85h and 86h, which only the enhanced read reports.
//   A byte after E0h (a grey key) is stored with character E0h; grey Enter and grey / give
//   0Dh and '/'. The fake shifts sent around grey keys (E0h 2Ah, E0h 36h) are ignored.
//   Pause (E1h and two bytes, twice) is swallowed; a real BIOS pauses until the next key.
//   Shift flags, as at 0040:0017h: bit 0 right Shift, 1 left Shift, 2 Ctrl, 6 Caps Lock.
//   The buffer is a ring of 16 entries that holds 15: a key typed into a full buffer is
//   dropped (a real BIOS beeps).
// Alt, Num Lock and Scroll Lock are not kept: Alt with a key gives the key's own character,
// and the keypad always gives its cursor keys.

#include <array>

#include "pc/types.h"

namespace pc {

class StateReader;
class StateWriter;

class Pc;

// The character a make code of the main block, or the keypad's *, types (US layout), without
// or with Shift; 0 for none.
u8 typed_character(u8 make_code, bool shift);

class BiosKeyboard {
 public:
  static constexpr u16 kHandlerOffset = 0xE987;

  struct Key {
    u8 character;
    u8 scan_code;
  };

  void handler(Pc& pc);

  bool empty() const { return head_ == tail_; }
  // Takes the oldest key as the standard keyboard read does: a grey key's E0h comes as 0,
  // and the keys that only the enhanced read reports (F11, F12) are skipped. False when no
  // key is left.
  bool pop(Key& key);
  void flush() { head_ = tail_; }
  int count() const { return (tail_ - head_ + kSlots) % kSlots; }
  u8 shift_flags() const;
  // The device's state, saved and loaded field by field (device_state.h).
  void save(StateWriter& out) const;
  void load(StateReader& in);

 private:
  static constexpr int kSlots = 16;
  void take(u8 byte);
  void take_grey(u8 code);
  void take_make(u8 code);
  void push(Key key);

  std::array<Key, kSlots> ring_{};
  int head_ = 0;
  int tail_ = 0;
  bool left_shift_ = false;
  bool right_shift_ = false;
  bool ctrl_ = false;
  bool caps_lock_ = false;
  bool grey_ = false;
  int pause_bytes_ = 0;
};

}  // namespace pc
