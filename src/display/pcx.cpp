/*
 * Loads a PCX picture byte by byte through a small disk buffer. ReadPCX reads the header,
 * decode_pixels expands the runs into a temporary array, and only a whole picture is copied to the
 * destination; the palette comes last, from the bytes right after the pixels. They share one
 * PcxData record, so Get1Byte needs the handle and buffer counters that ReadPCX sets first.
 */
#include "src/display/pcx.h"

#include <algorithm>
#include <array>
#include <memory>

#include "src/base/binding.h"
#include "src/display/display_data.h"
#include "src/runtime/files.h"

namespace zorban {

namespace {

constexpr u8 kRunMark = 0xC0;
constexpr u8 kRunLength = 0x3F;
constexpr u8 kPaletteMarker = 0x0C;

PcxData& pcx() {
  return display_data().pcx;
}

bool header_promises_palette(const PCXHEADER& h) {
  return h.bVersion == 5 && h.bBitsPerPixel == 8;
}

// The pixels of the image data, or none when the file ends first.
std::unique_ptr<std::array<u8, kPcxPixels>> decode_pixels() {
  auto pixels = std::make_unique<std::array<u8, kPcxPixels>>();
  u16 count = 0;
  while (count < pcx().wTotalBytes) {
    std::optional<u8> b = Get1Byte();
    if (!b) return nullptr;
    if ((*b & kRunMark) != kRunMark) {
      (*pixels)[count++] = *b;
      continue;
    }
    std::optional<u8> value = Get1Byte();
    if (!value) return nullptr;
    // C5h 07h gives five pixels of 07h, but only two when the run starts at pixel 63,998.
    u16 run = std::min<u16>(*b & kRunLength, u16(pcx().wTotalBytes - count));
    std::fill_n(pixels->begin() + count, run, *value);
    count = u16(count + run);
  }
  return pixels;
}

// The palette after the image data, taken only when the marker and all 768 bytes are there.
void read_palette() {
  if (Get1Byte() != kPaletteMarker) return;
  // Collected aside first, so a file cut short leaves the earlier palette whole.
  std::array<u8, sizeof(PcxData::bufPCXPalette)> palette;
  for (u8& entry : palette) {
    std::optional<u8> b = Get1Byte();
    if (!b) return;
    entry = *b;
  }
  std::copy(palette.begin(), palette.end(), pcx().bufPCXPalette);
}

}  // namespace

void ReadPCX(pc::FarAddr szName, pc::FarAddr lpDest) {
  PcxData& p = pcx();
  p.bPCXLoaded = 0;
  FileResult opened = open_file(szName);
  if (opened.failed) return;
  p.wPCXHandle = u16(opened.value);
  FileResult header = get_bytes(p.wPCXHandle, sizeof(PCXHEADER), far_of(&p.bufPCXHeader));
  if (!header.failed && header.value == sizeof(PCXHEADER)) {
    p.fCheck256 = header_promises_palette(p.bufPCXHeader) ? 1 : 0;
    p.wTotalBytes = kPcxPixels;
    // Equal counts make the first Get1Byte refill the buffer. They must be the full size, as a
    // smaller wDiskBytes would read as the end of the file.
    p.wDiskPosition = p.wDiskBytes = kPcxDiskBufferBytes;
    if (auto pixels = decode_pixels()) {
      std::copy(pixels->begin(), pixels->end(), machine().far_ptr(lpDest, kPcxPixels));
      p.bPCXLoaded = 1;
      if (p.fCheck256) read_palette();
    }
  }
  close_file(p.wPCXHandle);
}

std::optional<u8> Get1Byte() {
  PcxData& p = pcx();
  if (p.wDiskPosition >= p.wDiskBytes) {
    // A short refill was the end of the file.
    if (p.wDiskBytes < kPcxDiskBufferBytes) return std::nullopt;
    FileResult got = get_bytes(p.wPCXHandle, kPcxDiskBufferBytes, far_of(&p.bufDiskBuffer[0]));
    p.wDiskBytes = got.failed ? 0 : u16(got.value);
    p.wDiskPosition = 0;
    if (p.wDiskBytes == 0) return std::nullopt;
  }
  return p.bufDiskBuffer[p.wDiskPosition++];
}

}  // namespace zorban
