#include "pc/vesa.h"

#include <cstring>

#include "pc/device_state.h"

namespace pc {

namespace {
void put16(u8* p, u16 v) {
  p[0] = u8(v);
  p[1] = u8(v >> 8);
}
}  // namespace

bool Vesa::mode_info(u16 mode, u8* block) const {
  if (mode != 0x101) return false;
  std::memset(block, 0, 256);
  put16(block + 0, 0x001B);  // supported, extended info, colour, graphics, windowed
  block[2] = 0x07;           // window A: exists, readable, writable
  block[3] = 0x00;           // window B: absent
  put16(block + 4, granularity_kb_);
  put16(block + 6, 64);  // window size in KB
  put16(block + 8, kWindowSegment);
  put16(block + 10, 0);
  put16(block + 12, kWindowRoutine);  // window routine, offset then segment
  put16(block + 14, kBiosSegment);
  put16(block + 16, 640);  // bytes per scan line
  put16(block + 18, 640);
  put16(block + 20, 480);
  block[22] = 8;
  block[23] = 16;
  block[24] = 1;  // planes
  block[25] = 8;  // bits per pixel
  block[26] = 1;  // banks
  block[27] = 4;  // packed pixel
  block[28] = 0;
  return true;
}

void Vesa::window_routine(Regs& r) {
  if (r.bl() != 0 || r.bh() > 1) {
    r.ax = 0x014F;
    return;
  }
  if (r.bh() == 0)
    position_ = r.dx;
  else
    r.dx = position_;
  r.ax = 0x004F;
}

void Vesa::save(StateWriter& out) const {
  out.put16(granularity_kb_);
  out.put16(position_);
}

void Vesa::load(StateReader& in) {
  u16 granularity_kb = in.get16();
  u16 position = in.get16();
  check_state(granularity_kb == granularity_kb_, "made on a card of another window granularity");
  position_ = position;
}

}  // namespace pc
