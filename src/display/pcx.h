#pragma once
// The PCX loader: a 320 x 200, 256-colour picture, run-length encoded, decoded as one flat
// stream of 64,000 pixel bytes (the header's sizes, planes and line length are not used).
// A count byte (C0h and above) repeats the next byte by its low six bits; any other byte is
// one pixel. After the image data a version-5, 8-bit file has the marker 0Ch and 768 bytes of
// palette.

#include <cstddef>
#include <optional>

#include "src/base/refs.h"

namespace zorban {

struct [[gnu::packed]] WINDOW {
  u16 wXmin;
  u16 wYmin;
  u16 wXmax;
  u16 wYmax;
};

struct [[gnu::packed]] PCXHEADER {
  u8 bManufacturer;
  u8 bVersion;
  u8 bEncoding;
  u8 bBitsPerPixel;
  WINDOW wndWindow;
  u16 wHDpi;
  u16 wVDpi;
  u8 aColorMap[48];
  u8 bReserved;
  u8 bNPlanes;
  u16 wBytesPerLine;
  u16 wPaletteInfo;
  u16 wHScreenSize;
  u16 wVScreenSize;
  u8 aFiller[54];
};
static_assert(sizeof(PCXHEADER) == 128);
static_assert(offsetof(PCXHEADER, bNPlanes) == 65);
static_assert(offsetof(PCXHEADER, wVScreenSize) == 72);

inline constexpr u16 kPcxPixels = 64000;
inline constexpr u16 kPcxDiskBufferBytes = 256;

struct [[gnu::packed]] PcxData {
  PCXHEADER bufPCXHeader{};
  u8 bufPCXPalette[768] = {};  // as stored in the last file that had a whole palette
  u16 wPCXHandle = 0;
  u8 fCheck256 = 0;
  u16 wTotalBytes = 0;
  u8 bufDiskBuffer[kPcxDiskBufferBytes] = {};
  u16 wDiskPosition = 0;  // the next byte of bufDiskBuffer to hand out
  u16 wDiskBytes = 0;     // the bytes the last refill delivered
  u8 bPCXLoaded = 0;      // 1 when the last ReadPCX wrote a whole picture
};

// Decodes the named file into the 64,000 bytes from lpDest upward. A file that is missing,
// unreadable or ends before its image data does leaves the destination as it was; a run that
// would pass the end is cut there. Nothing is reported.
void ReadPCX(pc::FarAddr szName, pc::FarAddr lpDest);
// The next byte of the open file after the header, read through bufDiskBuffer; none past the
// end of the file or on a failed read.
std::optional<u8> Get1Byte();

}  // namespace zorban
