#pragma once
// The control toolkit's part of the ui data: shared strings and scratch space.

#include "src/frame/refs.h"

namespace zorban {

struct [[gnu::packed]] ControlsData {
  char szIn[3] = "%d";
  char szParms[3] = "%d";
  // numedit_set formats its number here before copying it into the control.
  char String[60] = {};
  char CurLeft[2] = ">";
  char CurRight[2] = "<";
};

}  // namespace zorban
