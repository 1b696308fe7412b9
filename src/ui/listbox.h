#pragma once
// LISTBOX: a framed, scrolling list of items, each a text and a data word, with the current
// item marked and a scroll bar just right of the frame. Up and Down move the current item
// while they are held, one item per call.

#include "src/ui/control.h"

namespace zorban {

inline constexpr u16 kListFull = 0xFFFF;

// What GetItem returns.
struct [[gnu::packed]] ListItem {
  u16 nData;
  Near<char> szText;
};

inline const Table_LISTBOX& listbox_methods(Far<CONTROL> self) {
  return *Near<Table_LISTBOX>{self->Mptr_CONTROL.off};
}

// An empty list with room for nItems items; null, with nothing kept, when the arena cannot
// hold the record and its item table.
Near<CONTROL> listbox_construct(pc::FarAddr dummy, u16 nX, u16 nY, u16 ncX, u16 ncY, u16 nItems);

void listbox_destroy(Far<CONTROL> self);
u16 listbox_control(Far<CONTROL> self);
void listbox_display(Far<CONTROL> self, u16 nX, u16 nY, u16 nStyle);
// The new item's index, or kListFull.
u16 listbox_add(Far<CONTROL> self, Near<char> pStr);
// 0, or kListFull when the list is empty.
u16 listbox_remove(Far<CONTROL> self, u16 nID);
void listbox_setdata(Far<CONTROL> self, u16 nID, u16 nValue);
ListItem listbox_getitem(Far<CONTROL> self, u16 nID);
u16 listbox_getcurrent(Far<CONTROL> self);

}  // namespace zorban
