#pragma once
// Boxes and strings on the text screen: the monochrome adapter's 80 x 25 cells at B000h,
// character byte then attribute byte. Nothing is clipped; callers stay inside the screen.

#include "src/base/refs.h"

namespace zorban {

// The one attribute the primitives write: bright characters on black.
inline constexpr u8 kTextAttribute = 0x0F;

// Every cell to character 0, attribute 0Fh.
void ClearDisplay();
// The string's characters into consecutive cells from (nX, nY), attributes untouched; a long
// string runs on into the next row.
void Print(Near<char> pStr, u16 nX, u16 nY);
// As Print, but at most nCount characters; the string itself is not changed.
void print_prefix(Near<char> pStr, u16 nCount, u16 nX, u16 nY);
// One cell's character byte; its attribute untouched.
void put_character(u16 nX, u16 nY, u8 ch);
// Boxes of nWidth x nHeight cells (at least 2 x 3) with their top-left cell at (nX, nY).
void DrawBoxS(u16 nX, u16 nY, u16 nWidth, u16 nHeight);             // single line, blank inside
void DrawBox(u16 nX, u16 nY, u16 nWidth, u16 nHeight);              // double line, blank inside
void DrawBoxSel(u16 nX, u16 nY, u16 nWidth, u16 nHeight);           // full blocks, blank inside
void DrawBoxX(u16 nX, u16 nY, u16 nWidth, u16 nHeight, u16 nChar);  // double, filled

}  // namespace zorban
