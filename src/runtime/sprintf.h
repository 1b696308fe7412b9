#pragma once
// String routines over zero-terminated strings in the data segment. None knows the size of its
// destination: the caller provides room.

#include <initializer_list>

#include "src/base/refs.h"

namespace zorban {

// Fills pOutStr from the format pInStr, one word of args per directive: %d (unsigned
// decimal), %c (the low byte), %s (the near address of a string); '%' and any other character
// writes that character. Uses the shared scratch buffer, so it must not be entered twice.
void sprintf(Near<char> pOutStr, Near<char> pInStr, std::initializer_list<u16> args);
// Copies pIn with its terminator; returns the address of the terminator written.
Near<char> strcpyz(Near<char> pOut, Near<char> pIn);
// nVal in unsigned decimal, without leading zeros; 0, with no digit to write, is the empty
// string.
void makenum(u16 nVal, Near<char> pStr);

struct Digit {
  u16 quotient;
  u16 remainder;
};
// nVal divided by nPlace through repeated subtraction.
Digit getnum(u16 nVal, u16 nPlace);

u16 strlen(Near<char> pStr);
// The last run of digits in the string, modulo 65,536, negated when a '-' stands before it;
// 0 when there is no digit.
i16 atoi(Near<char> pStr);

}  // namespace zorban
