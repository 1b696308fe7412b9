#pragma once
// The control records and their method tables. Every control starts with the CONTROL fields;
// its method table sits in the same place in every class, so any control is reached alike.

#include <cstddef>

#include "src/base/refs.h"
#include "src/base/routines.h"
#include "src/ui/rect.h"

namespace zorban {

struct [[gnu::packed]] Table_CONTROL {
  RoutineRef<ControlDestroy> Destroy = routine::none;
  RoutineRef<ControlControl> Control = routine::none;
  RoutineRef<ControlDisplay> Display = routine::none;
  RoutineRef<ControlSet> Set = routine::none;
  RoutineRef<ControlGetFocus> GetFocus = routine::none;
  RoutineRef<ControlSetTitle> SetTitle = routine::none;
};

// The six CONTROL slots, then the list box's own.
struct [[gnu::packed]] Table_LISTBOX {
  Table_CONTROL base;
  RoutineRef<ListboxAdd> Add = routine::none;
  RoutineRef<ListboxRemove> Remove = routine::none;
  RoutineRef<ListboxSetData> SetData = routine::none;
  RoutineRef<ListboxGetItem> GetItem = routine::none;
  RoutineRef<ListboxGetCurrent> GetCurrent = routine::none;
};

struct [[gnu::packed]] CONTROL {
  RECT rRect;  // position relative to the dialog's inner corner; width and height
  u16 nValue;
  u32 lValue;
  u16 nClick;
  RoutineRef<ControlHandler> pChange;
  RoutineRef<ControlHandler> pClick;
  u16 nX;  // text origin, set by Display
  u16 nY;
  u16 nBorder;  // non-zero: no frame
  char szTitle[30];
  Near<Table_CONTROL> Mptr_CONTROL;
};

// TEXT and NUM.
struct [[gnu::packed]] TEXT : CONTROL {
  char szStr[100];
};
using NUM = TEXT;

// TEXTEDIT and NUMEDIT.
struct [[gnu::packed]] TEXTEDIT : TEXT {
  u16 nPos;  // the length of szStr
};
using NUMEDIT = TEXTEDIT;

struct [[gnu::packed]] BUTTON : CONTROL {
  char szStr[20];
};

struct [[gnu::packed]] LISTBOXITEM {
  u16 nData;
  char szText[80];
};

struct [[gnu::packed]] LISTBOX : CONTROL {
  u16 nItems;  // capacity
  Near<LISTBOXITEM> pData;
  u16 nCurN;
  u16 nTop;
  u16 nMax;  // items in the list
};

static_assert(sizeof(Table_CONTROL) == 12 && sizeof(Table_LISTBOX) == 22);
static_assert(sizeof(CONTROL) == 58 && offsetof(CONTROL, Mptr_CONTROL) == 56);
static_assert(sizeof(TEXT) == 158 && sizeof(TEXTEDIT) == 160 && sizeof(BUTTON) == 78);
static_assert(sizeof(LISTBOX) == 68 && sizeof(LISTBOXITEM) == 82);

}  // namespace zorban
