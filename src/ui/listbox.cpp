/*
 * Runs a scrolling list whose items sit in a table allocated apart from the control record. Key
 * handling moves nCurN and shifts nTop to follow it; display draws the scroll bar and the rows
 * from nTop on. Adding and removing change nMax, which limits both.
 */
#include "src/ui/listbox.h"

#include "pc/scan_codes.h"
#include "src/base/binding.h"
#include "src/base/keys.h"
#include "src/runtime/malloc.h"
#include "src/runtime/sprintf.h"
#include "src/ui/box.h"
#include "src/ui/ui_data.h"

namespace zorban {

namespace {

constexpr u8 kBarCell = 0xB2;    // dark shade
constexpr u8 kThumbCell = 0xB0;  // light shade

LISTBOXITEM& item_slot(const LISTBOX& list, u16 nID) {
  return *Near<LISTBOXITEM>{u16(list.pData.off + nID * sizeof(LISTBOXITEM))};
}

}  // namespace

Near<CONTROL> listbox_construct(pc::FarAddr, u16 nX, u16 nY, u16 ncX, u16 ncY, u16 nItems) {
  u32 table_bytes = u32(nItems) * sizeof(LISTBOXITEM);
  // Computed in 32 bits so that a large count is refused instead of wrapping: 799 items take
  // 65,518 bytes, 800 would take 65,600.
  if (table_bytes > 0xFFFF) return {};
  Near<CONTROL> n = control_allocate(
      sizeof(LISTBOX), Near<Table_CONTROL>{near_of(&ui_data().controls.TableAddr_LISTBOX).off}, nX,
      nY, ncX, ncY);
  if (!n) return n;
  u16 table = zorban::malloc(u16(table_bytes));
  if (!table) {
    zorban::free(n.off);
    return {};
  }
  LISTBOX& list = as<LISTBOX>(far_control(n));
  list.nItems = nItems;
  list.pData = {table};
  return n;
}

void listbox_destroy(Far<CONTROL> self) {
  // The table is released while the record holding its address is still there.
  zorban::free(as<LISTBOX>(self).pData.off);
  control_destroy(self);
}

u16 listbox_control(Far<CONTROL> self) {
  if (u16 r = control_control(self)) return r;
  LISTBOX& list = as<LISTBOX>(self);
  u16 rows = u16(list.rRect.nBottom - 2);
  if (test_key(pc::scan::kUp) && list.nCurN > 0) {
    --list.nCurN;
    if (list.nTop > list.nCurN) --list.nTop;
    return kChanged;
  }
  // Signed, so an empty list stops here: nMax - 1 is then -1, and 0 is not below it.
  if (test_key(pc::scan::kDown) && lt_signed(list.nCurN, u16(list.nMax - 1))) {
    ++list.nCurN;
    // With 8 rows and nTop 0, moving to item 8 makes nTop 1, which puts the item on the last row.
    if (le_unsigned(u16(list.nTop + rows), list.nCurN)) ++list.nTop;
    return kChanged;
  }
  return kNothing;
}

void listbox_display(Far<CONTROL> self, u16 nX, u16 nY, u16 nStyle) {
  control_display(self, nX, nY, nStyle);
  LISTBOX& list = as<LISTBOX>(self);
  u16 rows = u16(list.rRect.nBottom - 2);
  u16 w = list.rRect.nRight;
  if (list.nCurN > u16(list.nTop + rows)) list.nTop = list.nCurN;
  if (list.nCurN < list.nTop) list.nTop = list.nCurN;

  u16 bar_x = u16(list.rRect.nLeft + nX + w);
  u16 first_row = u16(list.rRect.nTop + nY + 1);
  for (u16 r = 0; r < rows; ++r) put_character(bar_x, u16(first_row + r), kBarCell);
  if (list.nMax != 0) {
    // With 8 rows, nCurN 5 and nMax 10 the thumb is 40 / 10 = 4 rows down.
    put_character(bar_x, u16(first_row + u16(rows * list.nCurN) / list.nMax), kThumbCell);
  }

  for (u16 r = 0; r < rows; ++r) {
    u16 i = u16(list.nTop + r);
    if (i >= list.nMax) continue;
    u16 y = u16(list.nY + r);
    // At width 20 the text gets 16 cells, offsets 1 to 16, between the markers at 0 and 17.
    print_prefix(near_of(item_slot(list, i).szText), u16(w - 4), u16(list.nX + 1), y);
    if (i == list.nCurN) {
      Print(near_of(ui_data().controls.CurLeft), list.nX, y);
      Print(near_of(ui_data().controls.CurRight), u16(list.nX + w - 3), y);
    }
  }
}

u16 listbox_add(Far<CONTROL> self, Near<char> pStr) {
  LISTBOX& list = as<LISTBOX>(self);
  if (list.nMax == list.nItems) return kListFull;
  // The copy has no bound: pStr may have at most 79 characters. nData is left for listbox_setdata.
  strcpyz(near_of(item_slot(list, list.nMax).szText), pStr);
  return list.nMax++;
}

u16 listbox_remove(Far<CONTROL> self, u16 nID) {
  LISTBOX& list = as<LISTBOX>(self);
  if (list.nMax == 0) return kListFull;
  // Text and data word move together, and the items after nID get an index one lower.
  for (u16 i = nID; u16(i + 1) < list.nItems; ++i) item_slot(list, i) = item_slot(list, u16(i + 1));
  --list.nMax;
  return 0;
}

void listbox_setdata(Far<CONTROL> self, u16 nID, u16 nValue) {
  item_slot(as<LISTBOX>(self), nID).nData = nValue;
}

ListItem listbox_getitem(Far<CONTROL> self, u16 nID) {
  LISTBOXITEM& item = item_slot(as<LISTBOX>(self), nID);
  // The text address points into the table, so a later remove can put another item's text there.
  return {item.nData, near_of(item.szText)};
}

u16 listbox_getcurrent(Far<CONTROL> self) {
  return as<LISTBOX>(self).nCurN;
}

}  // namespace zorban
