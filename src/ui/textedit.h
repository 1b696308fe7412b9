#pragma once
// TEXTEDIT: a framed field in which the user types a line of text. Characters come from the
// console input, one per call; Tab, Shift+Tab and Enter come first, from the key table.

#include "src/ui/text.h"

namespace zorban {

// The most characters typing or Set puts in szStr: the edit marker and the terminator that
// the display writes after them still fit.
inline constexpr u16 kEditCapacity = kTextCapacity - 2;

inline constexpr u8 kBackspace = 0x08;

Near<CONTROL> textedit_construct(pc::FarAddr dummy, u16 nX, u16 nY, u16 ncX, u16 ncY);

// Removes the character before the edit position; nothing at position 0.
void textedit_erase(TEXTEDIT& edit);
// Appends ch at the edit position; nothing once the field is full.
void textedit_append(TEXTEDIT& edit, char ch);

u16 textedit_control(Far<CONTROL> self);
void textedit_display(Far<CONTROL> self, u16 nX, u16 nY, u16 nStyle);
// wValue: the near address of a zero-terminated string.
void textedit_set(Far<CONTROL> self, u16 wValue);
u16 textedit_getfocus(Far<CONTROL> self, u16 nDirection);

}  // namespace zorban
