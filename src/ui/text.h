#pragma once
// TEXT: a static line of text without a frame; it never takes the focus. The edit and number
// controls derive from it and share its drawing.

#include "src/ui/control.h"

namespace zorban {

// The most characters szStr holds with its terminator.
inline constexpr u16 kTextCapacity = sizeof(TEXT::szStr) - 1;

Near<CONTROL> text_construct(pc::FarAddr dummy, u16 nX, u16 nY, u16 ncX, u16 ncY);

// Copies the string at pStr into szStr, at most nMax characters and the terminator; returns
// the number of characters copied.
u16 text_copy(TEXT& text, Near<char> pStr, u16 nMax);

// wValue: the near address of a zero-terminated string.
void text_set(Far<CONTROL> self, u16 wValue);
void text_display(Far<CONTROL> self, u16 nX, u16 nY, u16 nStyle);
u16 text_getfocus(Far<CONTROL> self, u16 nDirection);

}  // namespace zorban
