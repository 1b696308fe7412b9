#pragma once
// VGA display memory and the CRT controller's start address.
//   256 KB of display memory; page n of mode 13h is bytes n*65536 .. n*65536+65535.
//   Port 3D4h: CRT controller index; 3D5h: data. A 16-bit write to 3D4h sets the index (low
//   byte) and the register (high byte) at once.
//   Register 0Ch: start address high byte; 0Dh: low byte. In mode 13h the start address counts
//   4-byte units, so 4000h starts the display at byte 65,536 (page 1). Other registers read 0
//   and ignore writes.
// The video mode (13h graphics, 3 text) is kept here; int 10h function 0 sets it. A mode set
// clears display memory (unless bit 7 of the mode number is set) and the start address, as
// the BIOS does; it leaves the colour table alone, where a real BIOS loads its default one.
// Display memory is one flat array: the chained planes of a real card are not modelled.
// A start address that would run the screen past the end of memory shows the last whole
// screen instead of wrapping to the start.

#include <array>
#include <span>

#include "pc/types.h"

namespace pc {

class StateReader;
class StateWriter;

class Vga {
 public:
  static constexpr u32 kMemoryBytes = 256 * 1024;
  static constexpr u32 kPageBytes = 65536;

  void set_mode(u8 mode, bool clear_memory = true);
  u8 mode() const { return mode_; }

  void write_crtc_index(u8 index) { crtc_index_ = index; }
  void write_crtc_data(u8 value);
  u8 read_crtc_data() const;

  u16 start_address() const { return u16((start_high_ << 8) | start_low_); }
  // The byte of display memory where the shown screen starts.
  u32 shown_byte() const { return (u32(start_address()) * 4) % kMemoryBytes; }
  // The 320 x 200 screen on view, one byte per pixel.
  std::span<const u8, 64000> shown_screen() const;
  // The page (0 or 1) on view.
  int shown_page() const { return int(shown_byte() / kPageBytes); }

  std::span<u8> memory() { return memory_; }
  std::span<const u8> memory() const { return memory_; }
  // The device's state, saved and loaded field by field (device_state.h).
  void save(StateWriter& out) const;
  void load(StateReader& in);

 private:
  // On a cache line's start, so that copies of whole rows into it store along the lines.
  alignas(64) std::array<u8, kMemoryBytes> memory_{};
  u8 mode_ = 3;
  u8 crtc_index_ = 0;
  u8 start_high_ = 0;
  u8 start_low_ = 0;
};

}  // namespace pc
