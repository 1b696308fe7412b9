#pragma once
// The I/O ports the PC answers (Pc::in8, out8, out16), each named by what it reads or writes,
// and the values their devices take there.
//   20h         interrupt controller: command; kEndOfInterrupt ends the line in service
//   21h         interrupt controller: mask, bit n masks line n (0 the timer, 1 the keyboard)
//   60h         keyboard controller: the scan-code byte it holds (read)
//   61h         keyboard controller: control; kKeyboardAcknowledge set then clear takes the byte
//   3C7h, 3C8h  colour table: the entry to read, the entry to write (write)
//   3C9h        colour table: red, green and blue of the entry, one after another
//   3D4h, 3D5h  CRT controller: register index, register data (kCrtcStartHigh, kCrtcStartLow)
// Any other port reads FFh and ignores what is written.

#include "pc/types.h"

namespace pc::port {

inline constexpr u16 kPicCommand = 0x20;
inline constexpr u16 kPicMask = 0x21;
inline constexpr u16 kKeyboardData = 0x60;
inline constexpr u16 kKeyboardControl = 0x61;
inline constexpr u16 kDacReadIndex = 0x3C7;
inline constexpr u16 kDacWriteIndex = 0x3C8;
inline constexpr u16 kDacData = 0x3C9;
inline constexpr u16 kCrtcIndex = 0x3D4;
inline constexpr u16 kCrtcData = 0x3D5;

inline constexpr u8 kEndOfInterrupt = 0x20;
inline constexpr u8 kKeyboardAcknowledge = 0x80;
// The CRT controller's start address of the picture shown, in two bytes.
inline constexpr u8 kCrtcStartHigh = 0x0C;
inline constexpr u8 kCrtcStartLow = 0x0D;

}  // namespace pc::port
