/*
 * Formats and reads text held in the data segment, where a string is a 16-bit offset and ends at a
 * zero byte. sprintf walks the format once, sending numbers through makenum into the shared
 * scratch buffer and copying them out with strcpyz. No lengths are passed, so the caller must
 * provide room for the whole output.
 */
#include "src/runtime/sprintf.h"

#include "src/base/binding.h"
#include "src/runtime/runtime_data.h"

namespace zorban {

namespace {

char& at(u16 offset) {
  return *data_segment_record<char>(offset);
}

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

void sprintf(Near<char> pOutStr, Near<char> pInStr, std::initializer_list<u16> args) {
  const u16* arg = args.begin();
  // A directive without its argument reads 0 instead of whatever lies beyond.
  auto next_arg = [&]() -> u16 { return arg == args.end() ? 0 : *arg++; };
  u16 out = pOutStr.off;
  u16 in = pInStr.off;
  while (char c = at(in)) {
    in = u16(in + 1);
    if (c != '%') {
      at(out) = c;
      out = u16(out + 1);
      continue;
    }
    char directive = at(in);
    // A '%' that ends the format is written as itself.
    if (directive == 0) {
      at(out) = '%';
      out = u16(out + 1);
      break;
    }
    in = u16(in + 1);
    if (directive == 'd') {
      // The number is unsigned: an argument of 0xFFFF prints as 65535.
      Near<char> buffer = near_of(&runtime_data().strings.buffer[0]);
      makenum(next_arg(), buffer);
      out = strcpyz({out}, buffer).off;
    } else if (directive == 'c') {
      at(out) = char(u8(next_arg()));
      out = u16(out + 1);
    } else if (directive == 's') {
      out = strcpyz({out}, {next_arg()}).off;
    } else {
      // Any other character after '%' is copied and takes no argument, so "%%" gives "%".
      at(out) = directive;
      out = u16(out + 1);
    }
  }
  at(out) = 0;
}

Near<char> strcpyz(Near<char> pOut, Near<char> pIn) {
  u16 out = pOut.off;
  for (u16 in = pIn.off; at(in); in = u16(in + 1), out = u16(out + 1)) at(out) = at(in);
  at(out) = 0;
  // The result is the offset of the terminator, not the start, so that sprintf writes its next
  // character over it.
  return {out};
}

void makenum(u16 nVal, Near<char> pStr) {
  static constexpr u16 kPlaces[] = {10000, 1000, 100, 10, 1};
  u16 out = pStr.off;
  at(out) = 0;
  bool written = false;
  // Leading zeros are dropped, later ones kept: 305 gives the digits 0, 0, 3, 0, 5 and the text
  // "305". Each remainder is below its place, so no later quotient passes 9.
  for (u16 place : kPlaces) {
    Digit d = getnum(nVal, place);
    nVal = d.remainder;
    if (d.quotient != 0 || written) {
      at(out) = char('0' + d.quotient);
      out = u16(out + 1);
      at(out) = 0;
      written = true;
    }
  }
}

// Divides by repeated subtraction; nPlace must not be 0, or the loop would never end.
Digit getnum(u16 nVal, u16 nPlace) {
  u16 count = 0;
  while (nVal >= nPlace) {
    nVal = u16(nVal - nPlace);
    ++count;
  }
  return {count, nVal};
}

u16 strlen(Near<char> pStr) {
  u16 n = 0;
  while (at(u16(pStr.off + n))) ++n;
  return n;
}

// Works backward from the end: it skips trailing non-digits, then adds up the last run of digits,
// so "x-12 px" gives 2 + 10, negated to -12. Text without digits gives 0. Sums wrap at 16 bits, so
// "65535" gives -1.
i16 atoi(Near<char> pStr) {
  u16 pos = u16(pStr.off + strlen(pStr));
  while (pos != pStr.off && !is_digit(at(u16(pos - 1)))) pos = u16(pos - 1);
  u16 result = 0;
  u16 place = 1;
  while (pos != pStr.off && is_digit(at(u16(pos - 1)))) {
    pos = u16(pos - 1);
    result = u16(result + (at(pos) - '0') * place);
    place = u16(place * 10);
  }
  if (pos != pStr.off && at(u16(pos - 1)) == '-') result = u16(-result);
  return s16(result);
}

}  // namespace zorban
