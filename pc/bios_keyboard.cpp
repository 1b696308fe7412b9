#include "pc/bios_keyboard.h"

#include "pc/pc.h"

namespace pc {

namespace {

// clang-format off
// Characters of make codes 00h..39h, without and with Shift (US layout); 0: no character.
constexpr char kPlain[0x3A + 1] =
    "\0\x1B" "1234567890-=\x08\t" "qwertyuiop[]\r\0" "asdfghjkl;'`\0\\" "zxcvbnm,./\0*\0 ";
constexpr char kShifted[0x3A + 1] =
    "\0\x1B" "!@#$%^&*()_+\x08\t" "QWERTYUIOP{}\r\0" "ASDFGHJKL:\"~\0|" "ZXCVBNM<>?\0*\0 ";
// clang-format on

bool is_letter(u8 code) {
  return (code >= 0x10 && code <= 0x19) || (code >= 0x1E && code <= 0x26) ||
         (code >= 0x2C && code <= 0x32);
}

}  // namespace

void BiosKeyboard::handler(Pc& pc) {
  u8 byte = pc.in8(0x60);
  bool was_extended = extended_;
  extended_ = false;
  if (byte == 0xE0 || byte == 0xE1) {
    extended_ = true;
  } else {
    u8 code = byte & 0x7F;
    bool release = byte & 0x80;
    if (was_extended && (code == 0x2A || code == 0x36)) {
      // The fake shifts some keyboards send around grey keys.
    } else if (code == 0x2A) left_shift_ = !release;
    else if (code == 0x36) right_shift_ = !release;
    else if (code == 0x1D) ctrl_ = !release;
    else if (code == 0x3A && !release) caps_lock_ = !caps_lock_;
    else if (!release && code != 0x38) {
      bool shift = left_shift_ || right_shift_;
      if (was_extended) {
        push({u8(code == 0x1C ? '\r' : code == 0x35 ? '/' : 0xE0), code});
      } else if (code < sizeof kPlain - 1) {
        if (is_letter(code) && caps_lock_) shift = !shift;
        char c = shift ? kShifted[code] : kPlain[code];
        if (ctrl_ && is_letter(code)) c = char(kPlain[code] - 'a' + 1);
        push({u8(c), code});
      } else {
        push({0, code});
      }
    }
  }
  pc.out8(0x20, 0x20);
}

void BiosKeyboard::push(Key key) {
  int next = (tail_ + 1) % kSlots;
  if (next == head_) return;
  ring_[tail_] = key;
  tail_ = next;
}

bool BiosKeyboard::pop(Key& key) {
  if (empty()) return false;
  key = ring_[head_];
  head_ = (head_ + 1) % kSlots;
  return true;
}

}  // namespace pc
