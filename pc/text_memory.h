#pragma once
// The monochrome text adapter's memory at segment B000h: 80 x 25 cells of two bytes, the
// character (code page 437) then the attribute. 4,000 bytes; nothing lies beyond them.
// Attribute 07h is normal, 0Fh bright, 70h reverse.
// A real adapter has 4,096 bytes, repeated up to B7FFFh; here an access past byte 4,000 is an
// error.

#include <array>
#include <span>

#include "pc/types.h"

namespace pc {

class StateReader;
class StateWriter;

class TextMemory {
 public:
  static constexpr u16 kSegment = 0xB000;
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;
  static constexpr u32 kBytes = kColumns * kRows * 2;

  std::span<u8> bytes() { return bytes_; }
  std::span<const u8> bytes() const { return bytes_; }
  u8 character(int column, int row) const { return bytes_[(row * kColumns + column) * 2]; }
  u8 attribute(int column, int row) const { return bytes_[(row * kColumns + column) * 2 + 1]; }
  // The device's state, saved and loaded field by field (device_state.h).
  void save(StateWriter& out) const;
  void load(StateReader& in);

 private:
  std::array<u8, kBytes> bytes_{};
};

}  // namespace pc
