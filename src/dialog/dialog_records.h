#pragma once
// Dialog templates and the dialog record. A template is a DIALOGHEADER followed directly by
// its records, back to back.

#include <cstddef>

#include "src/base/refs.h"
#include "src/base/routines.h"
#include "src/ui/control_records.h"

namespace zorban {

struct [[gnu::packed]] DIALOGHEADER {
  u16 nX;  // top-left corner on the text screen
  u16 nY;
  u16 cX;  // size, frame included
  u16 cY;
  u16 nControls;                   // records that follow, list items included
  RoutineRef<DialogMethod> pCode;  // run once with the finished dialog
};

// The record's initial property; the members overlay each other.
union [[gnu::packed]] PROPERTY {
  char szText[100];
  u16 nValue;
  u16 lValue;
};

// A property holding a number.
constexpr PROPERTY prop_value(u16 n) {
  return {{char(n & 0xFF), char(n >> 8)}};
}

// nType of a template record.
enum : u16 {
  kNumDisplay = 0,
  kStaticText = 1,
  kNumberField = 2,
  kTextField = 3,
  kListBox = 4,
  kButton = 5,
  kListItem = 6,
};

struct [[gnu::packed]] DCONTROL {
  u16 nType;
  u16 nX;  // from the dialog's inner corner
  u16 nY;
  u16 cX;
  u16 cY;  // a list item's data value
  RoutineRef<ControlHandler> pChange;
  RoutineRef<ControlHandler> pClick;
  char szTitle[30];
  PROPERTY Prop;
};

template <u16 N>
struct [[gnu::packed]] DialogTemplate {
  DIALOGHEADER header;
  DCONTROL records[N];
};

struct [[gnu::packed]] Table_DIALOG {
  RoutineRef<DialogMethod> Destroy = routine::none;
  RoutineRef<DialogMethod> Update = routine::none;
  RoutineRef<DialogMethod> Display = routine::none;
};

struct [[gnu::packed]] DIALOG {
  RECT rRect;  // position and size, as in the template
  u16 nCtrls;
  Near<Near<CONTROL>> pCtrls;  // nCtrls controls, in template order
  u16 nCur;                    // the focused control
  Near<Table_DIALOG> Mptr_DIALOG;
};

static_assert(sizeof(DIALOGHEADER) == 12 && sizeof(PROPERTY) == 100);
static_assert(sizeof(DCONTROL) == 144 && offsetof(DCONTROL, szTitle) == 14 &&
              offsetof(DCONTROL, Prop) == 44);
static_assert(sizeof(DialogTemplate<2>) == 12 + 2 * 144);
static_assert(sizeof(Table_DIALOG) == 6 && sizeof(DIALOG) == 16);

}  // namespace zorban
