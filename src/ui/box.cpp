#include "src/ui/box.h"

#include "src/base/binding.h"

namespace zorban {

namespace {

constexpr u16 kColumns = 80;
constexpr u16 kRows = 25;

// The two bytes of cell (column, row).
u8* cell(u16 nX, u16 nY) {
  return machine().far_ptr({u16(nY * kColumns * 2 + nX * 2), kTextSegment}, 2);
}

struct Frame {
  u8 top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};

constexpr Frame kSingle{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr Frame kDouble{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
constexpr Frame kBlocks{0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB};

// A run of n cells from (nX, nY) set to character ch with the bright attribute.
void fill_run(u16 nX, u16 nY, u16 n, u8 ch) {
  for (u16 i = 0; i < n; ++i) {
    u8* c = cell(u16(nX + i), nY);
    c[0] = ch;
    c[1] = kTextAttribute;
  }
}

// A top or bottom row: corners as character bytes only, the run between them bright.
void edge_row(u16 nX, u16 nY, u16 nWidth, u8 left, u8 right, u8 horizontal) {
  cell(nX, nY)[0] = left;
  fill_run(u16(nX + 1), nY, u16(nWidth - 2), horizontal);
  cell(u16(nX + nWidth - 1), nY)[0] = right;
}

void draw_box(u16 nX, u16 nY, u16 nWidth, u16 nHeight, const Frame& f, u8 interior) {
  for (u16 r = 0; r < nHeight; ++r) fill_run(nX, u16(nY + r), nWidth, interior);
  edge_row(nX, nY, nWidth, f.top_left, f.top_right, f.horizontal);
  for (u16 r = 1; r + 1 < nHeight; ++r) {
    cell(nX, u16(nY + r))[0] = f.vertical;
    cell(u16(nX + nWidth - 1), u16(nY + r))[0] = f.vertical;
  }
  edge_row(nX, u16(nY + nHeight - 1), nWidth, f.bottom_left, f.bottom_right, f.horizontal);
}

}  // namespace

void ClearDisplay() {
  for (u16 r = 0; r < kRows; ++r) fill_run(0, r, kColumns, 0);
}

void put_character(u16 nX, u16 nY, u8 ch) {
  cell(nX, nY)[0] = ch;
}

void Print(Near<char> pStr, u16 nX, u16 nY) {
  print_prefix(pStr, 0xFFFF, nX, nY);
}

void print_prefix(Near<char> pStr, u16 nCount, u16 nX, u16 nY) {
  for (u16 i = 0; i < nCount; ++i) {
    char ch = *data_segment_record<char>(u16(pStr.off + i));
    if (ch == 0) return;
    // Past the row's end the offset runs on into the next row.
    put_character(u16(nX + i), nY, u8(ch));
  }
}

void DrawBoxS(u16 nX, u16 nY, u16 nWidth, u16 nHeight) {
  draw_box(nX, nY, nWidth, nHeight, kSingle, ' ');
}

void DrawBox(u16 nX, u16 nY, u16 nWidth, u16 nHeight) {
  draw_box(nX, nY, nWidth, nHeight, kDouble, ' ');
}

void DrawBoxSel(u16 nX, u16 nY, u16 nWidth, u16 nHeight) {
  draw_box(nX, nY, nWidth, nHeight, kBlocks, ' ');
}

void DrawBoxX(u16 nX, u16 nY, u16 nWidth, u16 nHeight, u16 nChar) {
  draw_box(nX, nY, nWidth, nHeight, kDouble, u8(nChar));
}

}  // namespace zorban
