#pragma once
// 16-bit words as the program sees them: every field is u16/i16 and arithmetic wraps. These
// helpers make the reading of a comparison or shift visible at the call site.

#include <string>

#include "pc/fault.h"
#include "pc/types.h"

namespace zorban {

using pc::i16;
using pc::i32;
using pc::i8;
using pc::u16;
using pc::u32;
using pc::u8;

// The word read as signed.
constexpr i16 s16(u16 w) {
  return i16(w);
}
// The signed value stored as a word.
constexpr u16 w16(i32 v) {
  return u16(v);
}
// Logical and arithmetic shifts right.
constexpr u16 lsr(u16 w, int n) {
  return u16(w >> n);
}
constexpr u16 asr(u16 w, int n) {
  return u16(i16(w) >> n);
}
constexpr u16 shl(u16 w, int n) {
  return u16(w << n);
}
// Comparisons under a stated reading.
constexpr bool lt_signed(u16 a, u16 b) {
  return i16(a) < i16(b);
}
constexpr bool le_signed(u16 a, u16 b) {
  return i16(a) <= i16(b);
}
constexpr bool le_unsigned(u16 a, u16 b) {
  return a <= b;
}
// The remainder of an unsigned division; a divisor of 0 is the processor's divide fault, named
// by what the divisor is.
inline u16 umod(u16 a, u16 b, const char* divisor) {
  if (b == 0) throw pc::ProgramFault(std::string("division by zero: ") + divisor + " is 0");
  return u16(a % b);
}

}  // namespace zorban
