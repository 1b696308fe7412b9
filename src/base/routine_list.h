#pragma once
// The routines that references name, one line each: the routine and its signature. The
// line's place gives the routine's number (0 names none); routines.h makes the numbers and
// the typed handles from the list, and the program's top registers each routine under its
// handle.

#include "pc/regs.h"
#include "src/base/refs.h"

namespace zorban {

struct CONTROL;
struct DIALOG;
struct ListItem;
struct OBJECT;

// Signatures of the method-table slots, handlers and vectors; x and y are a layer's scroll
// position, nX and nY a dialog's inner corner.
using InterruptHandler = void(pc::Regs&);
using ErrorRoutine = void();
using UpdateMethod = void(Far<OBJECT> self);
using DisplayMethod = void(Far<OBJECT> self, u16 x, u16 y);
using DefineMethod = void(Far<OBJECT> self, u16 nStX, u16 nMinY, u16 nMaxY, u16 nSpd);
using ControlDestroy = void(Far<CONTROL> self);
using ControlControl = u16(Far<CONTROL> self);
using ControlDisplay = void(Far<CONTROL> self, u16 nX, u16 nY, u16 nStyle);
using ControlSet = void(Far<CONTROL> self, u16 wValue);
using ControlGetFocus = u16(Far<CONTROL> self, u16 nDirection);
using ControlSetTitle = void(Far<CONTROL> self, Near<char> szTitle);
using ControlHandler = u16(Far<CONTROL> self);
using ListboxAdd = u16(Far<CONTROL> self, Near<char> pStr);
using ListboxRemove = u16(Far<CONTROL> self, u16 nID);
using ListboxSetData = void(Far<CONTROL> self, u16 nID, u16 nValue);
using ListboxGetItem = ListItem(Far<CONTROL> self, u16 nID);
using ListboxGetCurrent = u16(Far<CONTROL> self);
using DialogMethod = void(Far<DIALOG> self);

}  // namespace zorban

// clang-format off
#define ZORBAN_ROUTINES(X)                  \
  X(key_handler,        InterruptHandler)   \
  X(clk_handler,        InterruptHandler)   \
  X(object_null,        UpdateMethod)       \
  X(object_null_define, DefineMethod)       \
  X(object_display,     DisplayMethod)      \
  X(leafplat_update,    UpdateMethod)       \
  X(leafplat2_update,   UpdateMethod)       \
  X(leafplat_display,   DisplayMethod)      \
  X(leafplat_define,    DefineMethod)       \
  X(player_update,      UpdateMethod)       \
  X(player_define,      DefineMethod)       \
  X(die,                ErrorRoutine)       \
  X(control_destroy,    ControlDestroy)     \
  X(control_control,    ControlControl)     \
  X(control_display,    ControlDisplay)     \
  X(control_set,        ControlSet)         \
  X(control_getfocus,   ControlGetFocus)    \
  X(control_settitle,   ControlSetTitle)    \
  X(text_display,       ControlDisplay)     \
  X(text_set,           ControlSet)         \
  X(text_getfocus,      ControlGetFocus)    \
  X(textedit_control,   ControlControl)     \
  X(textedit_display,   ControlDisplay)     \
  X(textedit_set,       ControlSet)         \
  X(textedit_getfocus,  ControlGetFocus)    \
  X(num_display,        ControlDisplay)     \
  X(num_set,            ControlSet)         \
  X(num_getfocus,       ControlGetFocus)    \
  X(numedit_control,    ControlControl)     \
  X(numedit_set,        ControlSet)         \
  X(button_control,     ControlControl)     \
  X(button_display,     ControlDisplay)     \
  X(listbox_destroy,    ControlDestroy)     \
  X(listbox_control,    ControlControl)     \
  X(listbox_display,    ControlDisplay)     \
  X(listbox_add,        ListboxAdd)         \
  X(listbox_remove,     ListboxRemove)      \
  X(listbox_setdata,    ListboxSetData)     \
  X(listbox_getitem,    ListboxGetItem)     \
  X(listbox_getcurrent, ListboxGetCurrent)  \
  X(dialog_destroy,     DialogMethod)       \
  X(dialog_update,      DialogMethod)       \
  X(dialog_display,     DialogMethod)       \
  X(DONOTHING,          ControlHandler)     \
  X(MouseInt,           InterruptHandler)   \
  X(InitMenu,           DialogMethod)       \
  X(Select,             ControlHandler)     \
  X(ChangeUpdate,       ControlHandler)     \
  X(Stop,               ControlHandler)
// clang-format on
