#pragma once
// The BIOS keyboard handler, the default at vector 9, and its typed-character buffer.
//   On each keyboard interrupt it reads port 60h, keeps the shift state, translates a make
//   code to a character (US layout) and appends (character, scan code) to the buffer, then
//   sends end-of-interrupt. Backspace gives 08h, Tab 09h, Enter 0Dh, Escape 1Bh; keys without
//   a character (F-keys, arrows, Home...) give character 0 and their scan code. A byte after
//   E0h (grey keys) is stored with character E0h as the BIOS's enhanced entries are.
//   The buffer is a ring of 16 entries that holds 15: a key typed into a full buffer is
//   dropped (a real BIOS beeps).

#include <array>

#include "pc/types.h"

namespace pc {

class Pc;

class BiosKeyboard {
 public:
  static constexpr u16 kHandlerOffset = 0xE987;

  struct Key {
    u8 character;
    u8 scan_code;
  };

  void handler(Pc& pc);

  bool empty() const { return head_ == tail_; }
  // Takes the oldest typed key; false when the buffer is empty.
  bool pop(Key& key);
  void flush() { head_ = tail_; }
  int count() const { return (tail_ - head_ + kSlots) % kSlots; }

 private:
  static constexpr int kSlots = 16;
  void push(Key key);

  std::array<Key, kSlots> ring_{};
  int head_ = 0;
  int tail_ = 0;
  bool left_shift_ = false;
  bool right_shift_ = false;
  bool ctrl_ = false;
  bool caps_lock_ = false;
  bool extended_ = false;
};

}  // namespace pc
