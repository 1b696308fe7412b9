#pragma once
// The video unit: mode set, the VESA window onto the two video pages, the colour table and
// presentation of the play window.
//   Page 0 is display memory 0..65535, page 1 65536..131071; the processor reaches one of
//   them at a time through the 64 KB window at A000h, moved by the card's window routine.
//   The CRT controller's start address (register 0Ch, high byte) picks the page on view.

#include <cstddef>

#include "src/base/refs.h"

namespace zorban {

// The head of the VESA mode information block; the BIOS fills 256 bytes.
struct [[gnu::packed]] VESA_INFO {
  u16 Mode_Attributes;
  u8 Win_A_Attributes;
  u8 Win_B_Attributes;
  u16 Win_Granularity;  // KB
  u16 Win_Size;
  u16 Win_A_Segment;
  u16 Win_B_Segment;
  pc::FarAddr Win_Func_Ptr;
  u16 Bytes_Per_Scan_Line;
  u16 X_Resolution;
  u16 Y_Resolution;
  u8 X_Char_Size;
  u8 Y_Char_Size;
  u8 Number_Of_Planes;
  u8 Bits_Per_Pixel;
  u8 Number_Of_Banks;
  u8 Memory_Model;
  u8 Bank_Size;
};
static_assert(sizeof(VESA_INFO) == 29);
static_assert(offsetof(VESA_INFO, Win_Granularity) == 4);
static_assert(offsetof(VESA_INFO, Win_Func_Ptr) == 12);

inline constexpr u16 kVesaInfoBytes = 256;

struct [[gnu::packed]] VideoData {
  u8 page = 1;  // the page the next ToScreen writes and then shows
  u16 wIncFor64k = 1;
  pc::FarAddr lpPageRoutine{};
  VESA_INFO bufVESAInfo{};
  u8 bufVESAInfoRest[kVesaInfoBytes - sizeof(VESA_INFO)] = {};
};
static_assert(offsetof(VideoData, bufVESAInfoRest) ==
              offsetof(VideoData, bufVESAInfo) + sizeof(VESA_INFO));

// Play window: back-buffer rows 1..159, columns 0..287, shown at screen (16, 8). The hosts
// map the pointer through the same place.
inline constexpr int kWindowWidth = 288;
inline constexpr int kWindowRows = 159;
inline constexpr int kWindowFirstRow = 1;
inline constexpr int kWindowScreenX = 16;
inline constexpr int kWindowScreenY = 8;
inline constexpr int kScreenWidth = 320;
// The screen pixel on which the back buffer's pixel (0, 0) would be shown.
inline constexpr int kBackBufferScreenX = kWindowScreenX;
inline constexpr int kBackBufferScreenY = kWindowScreenY - kWindowFirstRow;

void SetupSVGA();
void GetVESAInfo();
void MakeSystemInfo();
void SetMode(u16 mode);
void SetPage(u8 page);
// Loads the 256 entries of the 768-byte palette into the colour table.
void SetPalette(Far<u8> lpPalette);
void ToScreen();
void ClearPages();

}  // namespace zorban
