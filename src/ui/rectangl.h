#pragma once
// Outline rectangles, lines and the point test in the back buffer. The editor draws its
// overlays with them, the track store its paths and markers.

#include "src/ui/rect.h"

namespace zorban {

// The drawing position that relative lines start from.
struct [[gnu::packed]] RectanglData {
  i16 nCurX = 0;
  i16 nCurY = 0;
};

struct CurPos {
  i16 nCurX;
  i16 nCurY;
  friend bool operator==(const CurPos&, const CurPos&) = default;
};

// Outline clipped to columns 0 to 288 and rows 0 to 168; x2 - x1 wide, y2 - y1 + 1 high.
void Rectangle(i16 x1, i16 y1, i16 x2, i16 y2, u16 colour);
// 1 when (x, y) lies in rRect, every side inclusive and compared signed; else 0.
u16 IsPoint(RECT rRect, i16 x, i16 y);
// Both ends included; each pixel is written only inside columns 0 to 319 and rows 1 to 191.
void AbsLine(i16 x1, i16 y1, i16 x2, i16 y2, u16 Colour);
void MoveTo(i16 x, i16 y);
void Line(i16 x, i16 y, u16 Colour);
void LineRel(i16 x, i16 y, u16 Colour);
CurPos GetPos();

}  // namespace zorban
