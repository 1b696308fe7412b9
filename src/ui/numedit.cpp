/*
 * Edits a number as text and derives nValue from it. Polling handles Tab and Enter first, then
 * reads one console character, changes szStr through the TEXTEDIT helpers and parses the whole
 * text again.
 */
#include "src/ui/numedit.h"

#include "src/base/binding.h"
#include "src/base/dos_services.h"
#include "src/runtime/sprintf.h"
#include "src/ui/ui_data.h"

namespace zorban {

namespace {
bool numeric(u8 ch) {
  return (ch >= '0' && ch <= '9') || ch == '+' || ch == '-';
}
}  // namespace

Near<CONTROL> numedit_construct(pc::FarAddr, u16 nX, u16 nY, u16 ncX, u16 ncY) {
  return control_allocate(sizeof(NUMEDIT), near_of(&ui_data().controls.TableAddr_NUMEDIT), nX, nY,
                          ncX, ncY);
}

u16 numedit_control(Far<CONTROL> self) {
  if (u16 r = control_control(self)) return r;
  std::optional<u8> ch = dos_console_input();
  if (!ch) return kNothing;
  NUMEDIT& edit = as<NUMEDIT>(self);
  if (*ch == kBackspace) textedit_erase(edit);
  // Signs are taken at any position.
  if (numeric(*ch)) textedit_append(edit, char(*ch));
  // Reached for rejected characters too, so typing a letter still reports kChanged.
  edit.nValue = u16(atoi(near_of(edit.szStr)));
  return kChanged;
}

void numedit_set(Far<CONTROL> self, u16 wValue) {
  Near<char> scratch = near_of(ui_data().controls.String);
  sprintf(scratch, near_of(ui_data().controls.szParms), {wValue});
  NUMEDIT& edit = as<NUMEDIT>(self);
  // The copied length becomes the edit position, so typing continues after the last digit.
  edit.nPos = text_copy(edit, scratch, kEditCapacity);
}

}  // namespace zorban
