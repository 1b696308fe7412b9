#pragma once
// The control toolkit's part of the ui data: one method table per class, shared strings and
// scratch space.

#include "src/ui/control_records.h"

namespace zorban {

struct [[gnu::packed]] ControlsData {
  Table_CONTROL TableAddr_CONTROL{
      .Destroy = Routine::control_destroy,
      .Control = Routine::control_control,
      .Display = Routine::control_display,
      .Set = Routine::control_set,
      .GetFocus = Routine::control_getfocus,
      .SetTitle = Routine::control_settitle,
  };
  Table_CONTROL TableAddr_TEXT{
      .Destroy = Routine::control_destroy,
      .Control = Routine::control_control,
      .Display = Routine::text_display,
      .Set = Routine::text_set,
      .GetFocus = Routine::text_getfocus,
      .SetTitle = Routine::control_settitle,
  };
  Table_CONTROL TableAddr_TEXTEDIT{
      .Destroy = Routine::control_destroy,
      .Control = Routine::textedit_control,
      .Display = Routine::textedit_display,
      .Set = Routine::textedit_set,
      .GetFocus = Routine::textedit_getfocus,
      .SetTitle = Routine::control_settitle,
  };
  Table_CONTROL TableAddr_NUM{
      .Destroy = Routine::control_destroy,
      .Control = Routine::control_control,
      .Display = Routine::num_display,
      .Set = Routine::num_set,
      .GetFocus = Routine::num_getfocus,
      .SetTitle = Routine::control_settitle,
  };
  Table_CONTROL TableAddr_NUMEDIT{
      .Destroy = Routine::control_destroy,
      .Control = Routine::numedit_control,
      .Display = Routine::textedit_display,
      .Set = Routine::numedit_set,
      .GetFocus = Routine::textedit_getfocus,
      .SetTitle = Routine::control_settitle,
  };
  Table_CONTROL TableAddr_BUTTON{
      .Destroy = Routine::control_destroy,
      .Control = Routine::button_control,
      .Display = Routine::button_display,
      .Set = Routine::control_set,
      .GetFocus = Routine::control_getfocus,
      .SetTitle = Routine::control_settitle,
  };
  Table_LISTBOX TableAddr_LISTBOX{
      .base =
          {
              .Destroy = Routine::listbox_destroy,
              .Control = Routine::listbox_control,
              .Display = Routine::listbox_display,
              .Set = Routine::control_set,
              .GetFocus = Routine::control_getfocus,
              .SetTitle = Routine::control_settitle,
          },
      .Add = Routine::listbox_add,
      .Remove = Routine::listbox_remove,
      .SetData = Routine::listbox_setdata,
      .GetItem = Routine::listbox_getitem,
      .GetCurrent = Routine::listbox_getcurrent,
  };
  char szIn[3] = "%d";
  char szParms[3] = "%d";
  // numedit_set formats its number here before copying it into the control.
  char String[60] = {};
  char CurLeft[2] = ">";
  char CurRight[2] = "<";
};

}  // namespace zorban
