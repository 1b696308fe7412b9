#include "pc/vga.h"

namespace pc {

void Vga::set_mode(u8 mode) {
  mode_ = mode;
  memory_.fill(0);
  start_high_ = 0;
  start_low_ = 0;
}

void Vga::write_crtc_data(u8 value) {
  if (crtc_index_ == 0x0C) start_high_ = value;
  if (crtc_index_ == 0x0D) start_low_ = value;
}

u8 Vga::read_crtc_data() const {
  if (crtc_index_ == 0x0C) return start_high_;
  if (crtc_index_ == 0x0D) return start_low_;
  return 0;
}

std::span<const u8, 64000> Vga::shown_screen() const {
  // The start address of a page always leaves a whole screen before the end of memory.
  return std::span<const u8, 64000>(memory_.data() + (shown_byte() % (kMemoryBytes - 65536)),
                                    64000);
}

}  // namespace pc
