#pragma once
// Where the PC's tests put things in its memory: the code segment of their handlers, the
// segment of their data, and in it the DOS file tests' name, file control block and buffer.

#include "pc/types.h"

namespace pc {

inline constexpr u16 kCode = 0x0800;
inline constexpr u16 kSegment = 0x1000;
inline constexpr u16 kName = 0x0100;
inline constexpr u16 kRecord = 0x0200;
inline constexpr u16 kBuffer = 0x1000;

}  // namespace pc
