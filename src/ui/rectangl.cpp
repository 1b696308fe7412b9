/*
 * Draws outlines and lines straight into the back buffer and tests points against rectangles.
 * Rectangle clips its corners before drawing, while AbsLine walks the full line and tests each
 * pixel. MoveTo, Line and LineRel share one current position in the ui data, and each line leaves
 * it at its end point, so successive calls form a connected path.
 */
#include "src/ui/rectangl.h"

#include <cstdlib>

#include "src/base/binding.h"
#include "src/display/video.h"
#include "src/ui/ui_data.h"

namespace zorban {

namespace {

constexpr i16 kClipRight = 288;
constexpr i16 kClipBottom = 168;

u16 offset_of(i16 x, i16 y) {
  return u16(y * kScreenWidth + x);
}

void horizontal_run(i16 x, i16 y, i16 width, u8 colour) {
  u16 o = offset_of(x, y);
  for (i16 i = 0; i < width; ++i) back_buffer()[u16(o + i)] = colour;
}

void vertical_run(i16 x, i16 y, i16 height, u8 colour) {
  u16 o = offset_of(x, y);
  for (i16 i = 0; i < height; ++i) back_buffer()[u16(o + i * kScreenWidth)] = colour;
}

bool line_pixel_visible(i16 x, i16 y) {
  return x >= 0 && x <= 319 && y >= 1 && y <= 191;
}

}  // namespace

void Rectangle(i16 x1, i16 y1, i16 x2, i16 y2, u16 colour) {
  if (x1 < 0) {
    if (x2 < 0) return;
    // The side is moved to the edge, not dropped: x1 = -10 with x2 = 50 still gets a left side, at
    // column 0.
    x1 = 0;
  }
  if (x1 > kClipRight) return;
  // The last column drawn is x2 - 1, so a clipped right side appears at column 287.
  if (x2 > kClipRight) x2 = kClipRight;
  if (y1 < 0) {
    if (y2 < 0) return;
    y1 = 0;
  }
  if (y1 > kClipBottom) return;
  if (y2 > kClipBottom) y2 = kClipBottom;

  u8 c = u8(colour);
  i16 width = i16(x2 - x1);
  i16 height = i16(y2 - y1);
  horizontal_run(x1, y1, width, c);
  horizontal_run(x1, y2, width, c);
  // The vertical runs stop one row short of y2; the lower horizontal run fills the corners.
  vertical_run(x1, y1, height, c);
  vertical_run(i16(x2 - 1), y1, height, c);
}

u16 IsPoint(RECT rRect, i16 x, i16 y) {
  bool inside = s16(rRect.nLeft) <= x && x <= s16(rRect.nRight) && s16(rRect.nTop) <= y &&
                y <= s16(rRect.nBottom);
  return inside ? 1 : 0;
}

// Bresenham with the octant chosen by the major axis and the two step signs; the position and
// the buffer offset step together.
void AbsLine(i16 x1, i16 y1, i16 x2, i16 y2, u16 Colour) {
  i16 dx = i16(x2 - x1);
  i16 dy = i16(y2 - y1);
  i16 sx = dx < 0 ? -1 : 1;
  i16 sy = dy < 0 ? -1 : 1;
  // Widened before taking the absolute value, so -32768 has a positive counterpart.
  i32 adx = std::abs(i32(dx));
  i32 ady = std::abs(i32(dy));
  bool x_major = adx >= ady;
  i32 a = x_major ? adx : ady;
  i32 b = x_major ? ady : adx;
  // Steps along the major and the minor axis, as (x, y, offset) increments.
  i16 major_x = x_major ? sx : 0, major_y = x_major ? 0 : sy;
  i16 minor_x = x_major ? 0 : sx, minor_y = x_major ? sy : 0;

  i16 x = x1, y = y1;
  u16 o = offset_of(x1, y1);
  // From (0, 0) to (4, 2), a is 4, b is 2 and d starts at 0; the pixels are (0, 0), (1, 1), (2,
  // 1), (3, 2) and (4, 2).
  i32 d = 2 * b - a;
  // Runs a + 1 times, so a line between equal points still draws one pixel.
  for (i32 n = 0; n <= a; ++n) {
    if (line_pixel_visible(x, y)) back_buffer()[o] = u8(Colour);
    x = i16(x + major_x);
    y = i16(y + major_y);
    // Stepped for hidden pixels as well; the 16-bit wrap cancels out by the time the line is
    // visible again.
    o = u16(o + major_x + major_y * kScreenWidth);
    if (d < 0) {
      d += 2 * b;
    } else {
      d += 2 * b - 2 * a;
      x = i16(x + minor_x);
      y = i16(y + minor_y);
      o = u16(o + minor_x + minor_y * kScreenWidth);
    }
  }
}

void MoveTo(i16 x, i16 y) {
  ui_data().rectangl.nCurX = x;
  ui_data().rectangl.nCurY = y;
}

void Line(i16 x, i16 y, u16 Colour) {
  AbsLine(ui_data().rectangl.nCurX, ui_data().rectangl.nCurY, x, y, Colour);
  MoveTo(x, y);
}

void LineRel(i16 x, i16 y, u16 Colour) {
  // Here x and y are distances from the current position, not coordinates.
  i16 x2 = i16(ui_data().rectangl.nCurX + x);
  i16 y2 = i16(ui_data().rectangl.nCurY + y);
  AbsLine(ui_data().rectangl.nCurX, ui_data().rectangl.nCurY, x2, y2, Colour);
  MoveTo(x2, y2);
}

CurPos GetPos() {
  return {ui_data().rectangl.nCurX, ui_data().rectangl.nCurY};
}

}  // namespace zorban
