/*
 * Defines the data that gives each control class its behaviour: a table of routines per class,
 * plus the strings its routines format and draw with. A constructor stores the near address of one
 * table in the new record, and calls on the control then go through that table. A class inherits
 * by naming another class's routine in a slot and overrides by naming its own.
 */
#pragma once
// The control toolkit's part of the ui data: one method table per class, shared strings and
// scratch space.

#include "src/ui/control_records.h"

namespace zorban {

// Packed, so members follow each other without gaps; inserting one shifts the near address of
// everything after it.
struct [[gnu::packed]] ControlsData {
  Table_CONTROL TableAddr_CONTROL{
      .Destroy = routine::control_destroy,
      .Control = routine::control_control,
      .Display = routine::control_display,
      .Set = routine::control_set,
      .GetFocus = routine::control_getfocus,
      .SetTitle = routine::control_settitle,
  };
  // Polling is the base's, but GetFocus hands back the direction it was given, where focusable
  // classes return 0.
  Table_CONTROL TableAddr_TEXT{
      .Destroy = routine::control_destroy,
      .Control = routine::control_control,
      .Display = routine::text_display,
      .Set = routine::text_set,
      .GetFocus = routine::text_getfocus,
      .SetTitle = routine::control_settitle,
  };
  Table_CONTROL TableAddr_TEXTEDIT{
      .Destroy = routine::control_destroy,
      .Control = routine::textedit_control,
      .Display = routine::textedit_display,
      .Set = routine::textedit_set,
      .GetFocus = routine::textedit_getfocus,
      .SetTitle = routine::control_settitle,
  };
  // Set takes the number itself here, while the TEXT slot takes the near address of a string.
  Table_CONTROL TableAddr_NUM{
      .Destroy = routine::control_destroy,
      .Control = routine::control_control,
      .Display = routine::num_display,
      .Set = routine::num_set,
      .GetFocus = routine::num_getfocus,
      .SetTitle = routine::control_settitle,
  };
  // Drawing and focus are borrowed from TEXTEDIT; only polling and Set know about numbers.
  Table_CONTROL TableAddr_NUMEDIT{
      .Destroy = routine::control_destroy,
      .Control = routine::numedit_control,
      .Display = routine::textedit_display,
      .Set = routine::numedit_set,
      .GetFocus = routine::textedit_getfocus,
      .SetTitle = routine::control_settitle,
  };
  // No slot writes the label: Set stores nValue and SetTitle fills szTitle, not szStr.
  Table_CONTROL TableAddr_BUTTON{
      .Destroy = routine::control_destroy,
      .Control = routine::button_control,
      .Display = routine::button_display,
      .Set = routine::control_set,
      .GetFocus = routine::control_getfocus,
      .SetTitle = routine::control_settitle,
  };
  // The base table comes first, so its address also serves as a Table_CONTROL address;
  // listbox_methods turns it back.
  Table_LISTBOX TableAddr_LISTBOX{
      .base =
          {
              .Destroy = routine::listbox_destroy,
              .Control = routine::listbox_control,
              .Display = routine::listbox_display,
              .Set = routine::control_set,
              .GetFocus = routine::control_getfocus,
              .SetTitle = routine::control_settitle,
          },
      .Add = routine::listbox_add,
      .Remove = routine::listbox_remove,
      .SetData = routine::listbox_setdata,
      .GetItem = routine::listbox_getitem,
      .GetCurrent = routine::listbox_getcurrent,
  };
  // Format for num_set; numedit_set uses szParms.
  char szIn[3] = "%d";
  char szParms[3] = "%d";
  // numedit_set formats its number here before copying it into the control.
  char String[60] = {};
  char CurLeft[2] = ">";
  char CurRight[2] = "<";
};

}  // namespace zorban
