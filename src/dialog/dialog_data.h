#pragma once
// The dialog subsystem's part of the data segment: the dialog's method table and the four
// templates.

#include "src/dialog/dialog_records.h"

namespace zorban {

struct [[gnu::packed]] DialogData {
  Table_DIALOG TableAddr_DIALOG{
      .Destroy = routine::dialog_destroy,
      .Update = routine::dialog_update,
      .Display = routine::dialog_display,
  };

  // clang-format off
  // The option menu.
  DialogTemplate<8> menu{
    {1, 1, 60, 22, 8, routine::InitMenu},
    {
      // nType       nX  nY  cX  cY  pChange                pClick           szTitle               Prop
      {kListBox,     2,  2,  40, 18, routine::DONOTHING,    routine::Select, "Choose an Option:",  prop_value(10)},
      {kListItem,    0,  0,  0,  1,  routine::none,         routine::none,   "",                   {"Design a track"}},
      {kListItem,    0,  0,  0,  3,  routine::none,         routine::none,   "",                   {"Move the map"}},
      {kListItem,    0,  0,  0,  4,  routine::none,         routine::none,   "",                   {"Move the objects"}},
      {kListItem,    0,  0,  0,  2,  routine::none,         routine::none,   "",                   {"Return to Game"}},
      {kListBox,     44, 2,  12, 4,  routine::ChangeUpdate, routine::none,   "Update:",            prop_value(3)},
      {kListItem,    0,  0,  0,  1,  routine::none,         routine::none,   "",                   {"Off"}},
      {kListItem,    0,  0,  0,  2,  routine::none,         routine::none,   "",                   {"On"}},
    },
  };

  // The sample dialog of "Design a track"; nothing in it acts.
  DialogTemplate<22> myDialog{
    {5, 5, 50, 18, 22, routine::none},
    {
      // nType       nX  nY  cX  cY  pChange             pClick              szTitle    Prop
      {kNumDisplay,  8,  0,  6,  3,  routine::DONOTHING, routine::DONOTHING, "",        prop_value(200)},
      {kStaticText,  2,  2,  14, 3,  routine::DONOTHING, routine::DONOTHING, "",        {"Text"}},
      {kNumberField, 2,  6,  14, 3,  routine::DONOTHING, routine::DONOTHING, "Object",  prop_value(20)},
      {kTextField,   2,  12, 14, 3,  routine::DONOTHING, routine::DONOTHING, "Name",    {"Edit..."}},
      {kListBox,     20, 2,  20, 14, routine::DONOTHING, routine::DONOTHING, "Tracks",  prop_value(30)},
      {kButton,      2,  8,  6,  3,  routine::DONOTHING, routine::DONOTHING, "",        {"OK"}},
      {kListItem,    0,  0,  0,  1,  routine::none,      routine::none,      "",        {"Track1"}},
      {kListItem,    0,  0,  0,  2,  routine::none,      routine::none,      "",        {"Track2"}},
      {kListItem,    0,  0,  0,  3,  routine::none,      routine::none,      "",        {"Track3"}},
      {kListItem,    0,  0,  0,  4,  routine::none,      routine::none,      "",        {"Track4"}},
      {kListItem,    0,  0,  0,  5,  routine::none,      routine::none,      "",        {"Track5"}},
      {kListItem,    0,  0,  0,  6,  routine::none,      routine::none,      "",        {"Track6"}},
      {kListItem,    0,  0,  0,  7,  routine::none,      routine::none,      "",        {"Track7"}},
      {kListItem,    0,  0,  0,  8,  routine::none,      routine::none,      "",        {"Track8"}},
      {kListItem,    0,  0,  0,  9,  routine::none,      routine::none,      "",        {"Track9"}},
      {kListItem,    0,  0,  0,  10, routine::none,      routine::none,      "",        {"Track10"}},
      {kListItem,    0,  0,  0,  11, routine::none,      routine::none,      "",        {"Track11"}},
      {kListItem,    0,  0,  0,  12, routine::none,      routine::none,      "",        {"Track12"}},
      {kListItem,    0,  0,  0,  13, routine::none,      routine::none,      "",        {"Track13"}},
      {kListItem,    0,  0,  0,  14, routine::none,      routine::none,      "",        {"Track14"}},
      {kListItem,    0,  0,  0,  15, routine::none,      routine::none,      "",        {"Track15"}},
      {kListItem,    0,  0,  0,  16, routine::none,      routine::none,      "",        {"Track16"}},
    },
  };

  // Shown while objects are edited.
  DialogTemplate<2> dobjmove{
    {10, 6, 40, 10, 2, routine::none},
    {
      // nType       nX  nY  cX  cY  pChange        pClick         szTitle  Prop
      {kStaticText,  14, 0,  30, 3,  routine::none, routine::none, "",      {"Move Objects"}},
      {kButton,      14, 4,  8,  3,  routine::none, routine::Stop, "",      {"STOP"}},
    },
  };

  // Shown while the map is moved.
  DialogTemplate<2> dmapmove{
    {10, 6, 40, 10, 2, routine::none},
    {
      // nType       nX  nY  cX  cY  pChange        pClick         szTitle  Prop
      {kStaticText,  14, 0,  30, 3,  routine::none, routine::none, "",      {"Move Map"}},
      {kButton,      14, 4,  8,  3,  routine::none, routine::Stop, "",      {"STOP"}},
    },
  };
  // clang-format on

  // The dialog built last and not yet destroyed, and the template it was built from.
  Near<DIALOG> pLive;
  Near<DIALOGHEADER> pLiveTemplate;
};

// The bound instance's dialog part.
DialogData& dialog_data();

}  // namespace zorban
