#include "src/display/video.h"

#include <cstring>

#include "pc/ports.h"
#include "src/base/binding.h"
#include "src/display/display_data.h"

namespace zorban {

namespace {
VideoData& video() {
  return display_data().video;
}

// In 16-byte moves: one copy of the row's constant size compiles to a string move, which
// takes twice as long.
void copy_window_row(u8* to, const u8* from) {
  static_assert(kWindowWidth % 16 == 0);
  for (int i = 0; i < kWindowWidth; i += 16) std::memcpy(to + i, from + i, 16);
}
}  // namespace

void SetupSVGA() {
  GetVESAInfo();
  MakeSystemInfo();
}

void GetVESAInfo() {
  pc::Regs r;
  r.ax = 0x4F01;
  r.cx = 0x0101;
  pc::FarAddr buffer = far_of(&video().bufVESAInfo);
  r.es = buffer.segment;
  r.di = buffer.offset;
  machine().int10(r);
}

void MakeSystemInfo() {
  u8 granularity = u8(video().bufVESAInfo.Win_Granularity);
  // A card reporting no granularity would divide by zero; the window then stays in 64 KB steps.
  if (granularity != 0) {
    video().wIncFor64k = u16((video().wIncFor64k & 0xFF00) | u8(64 / granularity));
  }
  video().lpPageRoutine = video().bufVESAInfo.Win_Func_Ptr;
}

void SetMode(u16 mode) {
  pc::Regs r;
  r.ax = u8(mode);  // AH = 0: set mode
  machine().int10(r);
}

void SetPage(u8 page) {
  pc::Regs r;
  r.ax = 0x4F05;
  r.bx = 0x0000;  // BH 0: select; BL 0: window A
  r.dx = u16(page * u8(video().wIncFor64k));
  machine().call_far(video().lpPageRoutine, r);
}

void SetPalette(Far<u8> lpPalette) {
  const u8* rgb = machine().far_ptr(lpPalette.addr(), 768);
  for (int i = 0; i < 256; ++i) {
    machine().out8(pc::port::kDacWriteIndex, u8(i));
    for (int c = 0; c < 3; ++c) machine().out8(pc::port::kDacData, u8(rgb[i * 3 + c] >> 2));
  }
}

void ToScreen() {
  SetPage(video().page);
  constexpr u16 kFirst = kWindowScreenY * kScreenWidth + kWindowScreenX;
  constexpr u16 kSpan = (kWindowRows - 1) * kScreenWidth + kWindowWidth;
  u8* screen = machine().far_ptr({kFirst, kVideoWindowSegment}, kSpan);
  const u8* back = back_buffer().data() + kWindowFirstRow * kScreenWidth;
  for (int r = 0; r < kWindowRows; ++r)
    copy_window_row(screen + r * kScreenWidth, back + r * kScreenWidth);
  // The start address counts four bytes a unit: page 1 begins 64 KB in, at 4000h.
  u8 start_high = video().page ? 0x40 : 0x00;
  machine().out16(pc::port::kCrtcIndex, u16(start_high << 8 | pc::port::kCrtcStartHigh));
  video().page = u8((video().page + 1) & 1);
  machine().poll(pc::PollPoint::frame_shown);
}

void ClearPages() {
  for (u8 page = 0; page < 2; ++page) {
    SetPage(page);
    std::memset(machine().far_ptr({0, kVideoWindowSegment}, 65536), 0, 65536);
  }
}

}  // namespace zorban
