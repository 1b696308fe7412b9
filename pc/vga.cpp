/*
 * Keeps the display start address as two register bytes and turns it into the 64,000-byte view of
 * memory to show.
 */
#include "pc/vga.h"

#include <algorithm>

#include "pc/device_state.h"
#include "pc/ports.h"

namespace pc {

void Vga::set_mode(u8 mode, bool clear_memory) {
  mode_ = mode;
  if (clear_memory) memory_.fill(0);
  // Reset even when memory is kept, so the view returns to byte 0.
  start_high_ = 0;
  start_low_ = 0;
}

void Vga::write_crtc_data(u8 value) {
  if (crtc_index_ == port::kCrtcStartHigh) start_high_ = value;
  if (crtc_index_ == port::kCrtcStartLow) start_low_ = value;
}

u8 Vga::read_crtc_data() const {
  if (crtc_index_ == port::kCrtcStartHigh) return start_high_;
  if (crtc_index_ == port::kCrtcStartLow) return start_low_;
  return 0;
}

std::span<const u8, 64000> Vga::shown_screen() const {
  // Clamped so the span stays inside memory: start address FFFFh gives byte 262,140, cut back to
  // 198,144.
  u32 first = std::min<u32>(shown_byte(), kMemoryBytes - 64000);
  return std::span<const u8, 64000>(memory_.data() + first, 64000);
}

void Vga::save(StateWriter& out) const {
  out.put_bytes(memory_);
  out.put8(mode_);
  out.put8(crtc_index_);
  out.put8(start_high_);
  out.put8(start_low_);
}

void Vga::load(StateReader& in) {
  in.get_bytes(memory_);
  mode_ = in.get8();
  crtc_index_ = in.get8();
  start_high_ = in.get8();
  start_low_ = in.get8();
}

}  // namespace pc
