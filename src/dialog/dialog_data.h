#pragma once
// The dialog subsystem's part of the data segment: the dialog's method table and the four
// templates.

#include "src/dialog/dialog_records.h"

namespace zorban {

struct [[gnu::packed]] DialogData {
  Table_DIALOG TableAddr_DIALOG{
      .Destroy = Routine::dialog_destroy,
      .Update = Routine::dialog_update,
      .Display = Routine::dialog_display,
  };

  // clang-format off
  // The option menu.
  DialogTemplate<8> menu{
    {1, 1, 60, 22, 8, Routine::InitMenu},
    {
      // nType       nX  nY  cX  cY  pChange                pClick           szTitle               Prop
      {kListBox,     2,  2,  40, 18, Routine::DONOTHING,    Routine::Select, "Choose an Option:",  prop_value(10)},
      {kListItem,    0,  0,  0,  1,  Routine::none,         Routine::none,   "",                   {"Design a track"}},
      {kListItem,    0,  0,  0,  3,  Routine::none,         Routine::none,   "",                   {"Move the map"}},
      {kListItem,    0,  0,  0,  4,  Routine::none,         Routine::none,   "",                   {"Move the objects"}},
      {kListItem,    0,  0,  0,  2,  Routine::none,         Routine::none,   "",                   {"Return to Game"}},
      {kListBox,     44, 2,  12, 4,  Routine::ChangeUpdate, Routine::none,   "Update:",            prop_value(3)},
      {kListItem,    0,  0,  0,  1,  Routine::none,         Routine::none,   "",                   {"Off"}},
      {kListItem,    0,  0,  0,  2,  Routine::none,         Routine::none,   "",                   {"On"}},
    },
  };

  // The sample dialog of "Design a track"; nothing in it acts.
  DialogTemplate<22> myDialog{
    {5, 5, 50, 18, 22, Routine::none},
    {
      // nType       nX  nY  cX  cY  pChange             pClick              szTitle    Prop
      {kNumDisplay,  8,  0,  6,  3,  Routine::DONOTHING, Routine::DONOTHING, "",        prop_value(200)},
      {kStaticText,  2,  2,  14, 3,  Routine::DONOTHING, Routine::DONOTHING, "",        {"Text"}},
      {kNumberField, 2,  6,  14, 3,  Routine::DONOTHING, Routine::DONOTHING, "Object",  prop_value(20)},
      {kTextField,   2,  12, 14, 3,  Routine::DONOTHING, Routine::DONOTHING, "Name",    {"Edit..."}},
      {kListBox,     20, 2,  20, 14, Routine::DONOTHING, Routine::DONOTHING, "Tracks",  prop_value(30)},
      {kButton,      2,  8,  6,  3,  Routine::DONOTHING, Routine::DONOTHING, "",        {"OK"}},
      {kListItem,    0,  0,  0,  1,  Routine::none,      Routine::none,      "",        {"Track1"}},
      {kListItem,    0,  0,  0,  2,  Routine::none,      Routine::none,      "",        {"Track2"}},
      {kListItem,    0,  0,  0,  3,  Routine::none,      Routine::none,      "",        {"Track3"}},
      {kListItem,    0,  0,  0,  4,  Routine::none,      Routine::none,      "",        {"Track4"}},
      {kListItem,    0,  0,  0,  5,  Routine::none,      Routine::none,      "",        {"Track5"}},
      {kListItem,    0,  0,  0,  6,  Routine::none,      Routine::none,      "",        {"Track6"}},
      {kListItem,    0,  0,  0,  7,  Routine::none,      Routine::none,      "",        {"Track7"}},
      {kListItem,    0,  0,  0,  8,  Routine::none,      Routine::none,      "",        {"Track8"}},
      {kListItem,    0,  0,  0,  9,  Routine::none,      Routine::none,      "",        {"Track9"}},
      {kListItem,    0,  0,  0,  10, Routine::none,      Routine::none,      "",        {"Track10"}},
      {kListItem,    0,  0,  0,  11, Routine::none,      Routine::none,      "",        {"Track11"}},
      {kListItem,    0,  0,  0,  12, Routine::none,      Routine::none,      "",        {"Track12"}},
      {kListItem,    0,  0,  0,  13, Routine::none,      Routine::none,      "",        {"Track13"}},
      {kListItem,    0,  0,  0,  14, Routine::none,      Routine::none,      "",        {"Track14"}},
      {kListItem,    0,  0,  0,  15, Routine::none,      Routine::none,      "",        {"Track15"}},
      {kListItem,    0,  0,  0,  16, Routine::none,      Routine::none,      "",        {"Track16"}},
    },
  };

  // Shown while objects are edited.
  DialogTemplate<2> dobjmove{
    {10, 6, 40, 10, 2, Routine::none},
    {
      // nType       nX  nY  cX  cY  pChange        pClick         szTitle  Prop
      {kStaticText,  14, 0,  30, 3,  Routine::none, Routine::none, "",      {"Move Objects"}},
      {kButton,      14, 4,  8,  3,  Routine::none, Routine::Stop, "",      {"STOP"}},
    },
  };

  // Shown while the map is moved.
  DialogTemplate<2> dmapmove{
    {10, 6, 40, 10, 2, Routine::none},
    {
      // nType       nX  nY  cX  cY  pChange        pClick         szTitle  Prop
      {kStaticText,  14, 0,  30, 3,  Routine::none, Routine::none, "",      {"Move Map"}},
      {kButton,      14, 4,  8,  3,  Routine::none, Routine::Stop, "",      {"STOP"}},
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
