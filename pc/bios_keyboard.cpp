/*
 * Turns the keyboard's scan code bytes into character and scan code pairs and queues them in a
 * ring. handler() feeds each byte to take(), which tracks prefixes and shift keys across calls and
 * passes other presses to take_make() or take_grey(); these push() and the reader pops. The prefix
 * and shift state is saved with the ring, since a snapshot may fall between the bytes of one key.
 */
#include "pc/bios_keyboard.h"

#include "pc/device_state.h"
#include "pc/pc.h"
#include "pc/ports.h"
#include "pc/scan_codes.h"

namespace pc {

namespace {

// clang-format off
// Characters of make codes 00h..39h, without and with Shift (US layout); 0: no character.
constexpr char kPlain[0x3A + 1] =
    "\0\x1B" "1234567890-=\x08\t" "qwertyuiop[]\r\0" "asdfghjkl;'`\0\\" "zxcvbnm,./\0*\0 ";
// Tab has a 0 here, so Shift+Tab gives no character, only its scan code.
constexpr char kShifted[0x3A + 1] =
    "\0\x1B" "!@#$%^&*()_+\x08\0" "QWERTYUIOP{}\r\0" "ASDFGHJKL:\"~\0|" "ZXCVBNM<>?\0*\0 ";
// clang-format on

constexpr u8 kEnhancedF11 = 0x85;
// F11 and F12 take a slot in the ring under these codes, but pop() drops them.
constexpr u8 kEnhancedF12 = 0x86;

bool is_letter(u8 code) {
  return (code >= scan::kQ && code <= scan::kP) || (code >= scan::kA && code <= scan::kL) ||
         (code >= scan::kZ && code <= scan::kM);
}

}  // namespace

u8 typed_character(u8 make_code, bool shift) {
  // The size less one leaves out the literal's closing NUL, so 39h is the last code looked up.
  if (make_code >= sizeof kPlain - 1) return 0;
  return u8(shift ? kShifted[make_code] : kPlain[make_code]);
}

void BiosKeyboard::handler(Pc& pc) {
  take(pc.in8(port::kKeyboardData));
  // Sent after the byte is read; without it the interrupt controller would hold back further
  // keyboard interrupts.
  pc.out8(port::kPicCommand, port::kEndOfInterrupt);
}

void BiosKeyboard::take(u8 byte) {
  // The two bytes after the Pause prefix are swallowed whatever they are, so a Ctrl code among
  // them does not change ctrl_.
  if (pause_bytes_ > 0) {
    --pause_bytes_;
    return;
  }
  if (byte == scan::kPausePrefix) {
    pause_bytes_ = 2;
    return;
  }
  if (byte == scan::kGreyPrefix) {
    grey_ = true;
    return;
  }
  // The grey prefix covers just one byte, so it is cleared before that byte is handled.
  bool grey = grey_;
  grey_ = false;
  u8 code = byte & u8(~scan::kBreakBit);
  bool press = !(byte & scan::kBreakBit);
  if (grey) {
    if (code == scan::kCtrl) {
      ctrl_ = press;
    } else if (press) {
      take_grey(code);
    }
    return;
  }
  switch (code) {
    case scan::kLeftShift:
      left_shift_ = press;
      break;
    case scan::kRightShift:
      right_shift_ = press;
      break;
    case scan::kCtrl:
      ctrl_ = press;
      break;
    case scan::kCapsLock:
      // Toggles on a press; a release XORs with false and changes nothing.
      caps_lock_ ^= press;
      break;
    default:
      if (press) take_make(code);
      break;
  }
}

void BiosKeyboard::take_grey(u8 code) {
  switch (code) {
    // Shift codes behind a grey prefix come with some grey keys and are not the user's Shift, so
    // they neither queue a key nor touch the shift state.
    case scan::kLeftShift:
    case scan::kRightShift:
    case scan::kAlt:
      break;
    case scan::kEnter:
      push({'\r', code});
      break;
    case scan::kSlash:
      push({'/', code});
      break;
    default:
      // The prefix in the character's place marks a grey key within the ring; pop() turns it into
      // 0.
      push({scan::kGreyPrefix, code});
      break;
  }
}

void BiosKeyboard::take_make(u8 code) {
  // Code 00h is the keyboard's overrun report, not a key.
  if (code == 0x00 || code == scan::kAlt || code == scan::kNumLock || code == scan::kScrollLock) {
    return;
  }
  if (code == scan::kF11 || code == scan::kF12) {
    push({0, code == scan::kF11 ? kEnhancedF11 : kEnhancedF12});
  } else if (code < sizeof kPlain - 1) {
    bool shift = left_shift_ || right_shift_;
    // Caps Lock reverses Shift for letters alone: with both on, A gives 'a', while 1 still gives
    // '!'.
    if (is_letter(code) && caps_lock_) shift = !shift;
    u8 c = typed_character(code, shift);
    // Ctrl+C gives 'c' - 'a' + 1 = 3. The plain table is used, so Shift and Caps Lock make no
    // difference.
    if (ctrl_ && is_letter(code)) c = u8(kPlain[code] - 'a' + 1);
    push({c, code});
  } else if (code == scan::kKeypadMinus || code == scan::kKeypadPlus) {
    push({u8(code == scan::kKeypadMinus ? '-' : '+'), code});
  } else {
    push({0, code});
  }
}

void BiosKeyboard::push(Key key) {
  int next = (tail_ + 1) % kSlots;
  // One slot stays free so that a full ring differs from an empty one, where head_ equals tail_. A
  // key that finds the ring full is lost.
  if (next == head_) return;
  ring_[tail_] = key;
  tail_ = next;
}

// Returns false once the ring is empty; key may then hold an F11 or F12 entry that was dropped.
bool BiosKeyboard::pop(Key& key) {
  while (!empty()) {
    key = ring_[head_];
    head_ = (head_ + 1) % kSlots;
    if (key.scan_code == kEnhancedF11 || key.scan_code == kEnhancedF12) continue;
    if (key.character == scan::kGreyPrefix) key.character = 0;
    return true;
  }
  return false;
}

u8 BiosKeyboard::shift_flags() const {
  return u8((right_shift_ ? 0x01 : 0) | (left_shift_ ? 0x02 : 0) | (ctrl_ ? 0x04 : 0) |
            (caps_lock_ ? 0x40 : 0));
}

void BiosKeyboard::save(StateWriter& out) const {
  for (const Key& key : ring_) {
    out.put8(key.character);
    out.put8(key.scan_code);
  }
  out.put8(u8(head_));
  out.put8(u8(tail_));
  // Left Shift is bit 0, right Shift 1, Ctrl 2, Caps Lock 3 and the grey prefix 4, an order of its
  // own, unlike shift_flags(). load() unpacks the same bits.
  out.put8(u8(left_shift_ | right_shift_ << 1 | ctrl_ << 2 | caps_lock_ << 3 | grey_ << 4));
  out.put8(u8(pause_bytes_));
}

void BiosKeyboard::load(StateReader& in) {
  // Read into locals and checked first, so a state that is refused leaves the keyboard as it was.
  std::array<Key, kSlots> ring;
  for (Key& key : ring) {
    key.character = in.get8();
    key.scan_code = in.get8();
  }
  int head = in.get8();
  int tail = in.get8();
  u8 flags = in.get8();
  int pause_bytes = in.get8();
  // Both positions index ring_ directly, so neither may reach kSlots.
  check_state(head < kSlots && tail < kSlots, "a buffer position past the ring");
  check_state(flags < 0x20 && pause_bytes <= 2, "an unknown shift or prefix state");
  ring_ = ring;
  head_ = head;
  tail_ = tail;
  left_shift_ = flags & 0x01;
  right_shift_ = flags & 0x02;
  ctrl_ = flags & 0x04;
  caps_lock_ = flags & 0x08;
  grey_ = flags & 0x10;
  pause_bytes_ = pause_bytes;
}

}  // namespace pc
