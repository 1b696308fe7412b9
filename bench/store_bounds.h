#pragma once
// The store-only bounds of the compiled forms: stores of exactly the bytes a frame writes, each
// as wide as a form's widest, landing as the frame's do in the 51,200 bytes of the picture:
// pass after pass over it, the last store of a pass overlapping the one before.

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "src/base/word.h"

namespace bench {

using zorban::u8;

inline constexpr std::size_t kPictureBytes = 51200;

// Compiled in each unit with the options of its form's routines. The values differ byte by byte
// so that the compiler keeps the stores as they are; four stores a turn of the loop, so that the
// loop's own instructions come between them once in four.
template <std::size_t Width>
inline void store_passes(u8* picture, std::size_t bytes) {
  static constexpr u8 kValues[32] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                     12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                     23, 24, 25, 26, 27, 28, 29, 30, 31, 32};
  for (std::size_t left = bytes; left > 0;) {
    std::size_t n = std::min(left, kPictureBytes);
    std::size_t i = 0;
    for (; i + 4 * Width <= n; i += 4 * Width) {
      std::memcpy(picture + i, kValues, Width);
      std::memcpy(picture + i + Width, kValues, Width);
      std::memcpy(picture + i + 2 * Width, kValues, Width);
      std::memcpy(picture + i + 3 * Width, kValues, Width);
    }
    for (; i + Width <= n; i += Width) std::memcpy(picture + i, kValues, Width);
    std::memcpy(picture + n - Width, kValues, Width);
    left -= n;
  }
}

// 16-byte stores, as the narrow form's widest (store_bounds.cpp).
void store_passes_16(u8* picture, std::size_t bytes);
// 32-byte stores, as the wide form's widest (store_bounds_wide.cpp, built as the wide form is).
void store_passes_32(u8* picture, std::size_t bytes);

}  // namespace bench
