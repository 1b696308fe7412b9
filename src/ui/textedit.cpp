#include "src/ui/textedit.h"

#include "src/base/binding.h"
#include "src/base/dos_services.h"
#include "src/ui/ui_data.h"

namespace zorban {

Near<CONTROL> textedit_construct(pc::FarAddr, u16 nX, u16 nY, u16 ncX, u16 ncY) {
  return control_allocate(sizeof(TEXTEDIT), near_of(&ui_data().controls.TableAddr_TEXTEDIT), nX, nY,
                          ncX, ncY);
}

namespace {

// The edit position, which typing keeps within the field; one past it faults rather than writing
// beyond the record.
u16 position(const TEXTEDIT& edit) {
  if (edit.nPos > kEditCapacity) throw pc::ProgramFault("edit position past its field");
  return edit.nPos;
}

}  // namespace

void textedit_erase(TEXTEDIT& edit) {
  if (position(edit) == 0) return;
  --edit.nPos;
  edit.szStr[edit.nPos] = 0;
}

void textedit_append(TEXTEDIT& edit, char ch) {
  if (edit.nPos >= kEditCapacity) return;
  edit.szStr[edit.nPos] = ch;
  edit.szStr[edit.nPos + 1] = 0;
  ++edit.nPos;
}

u16 textedit_control(Far<CONTROL> self) {
  if (u16 r = control_control(self)) return r;
  std::optional<u8> ch = dos_console_input();
  if (!ch) return kNothing;
  TEXTEDIT& edit = as<TEXTEDIT>(self);
  if (*ch == kBackspace) textedit_erase(edit);
  if (*ch >= 0x20 && *ch <= 0x7F) textedit_append(edit, char(*ch));
  // Every character read counts as a change, also one that changed nothing.
  return kChanged;
}

void textedit_display(Far<CONTROL> self, u16 nX, u16 nY, u16 nStyle) {
  TEXTEDIT& edit = as<TEXTEDIT>(self);
  // The marker stays in szStr past nPos; the two blanks erase one drawn earlier.
  edit.szStr[position(edit)] = nStyle == kStyleCurrent ? '<' : ' ';
  edit.szStr[edit.nPos + 1] = ' ';
  edit.szStr[edit.nPos + 2] = 0;
  text_display(self, nX, nY, nStyle);
}

void textedit_set(Far<CONTROL> self, u16 wValue) {
  TEXTEDIT& edit = as<TEXTEDIT>(self);
  edit.nPos = text_copy(edit, Near<char>{wValue}, kEditCapacity);
}

u16 textedit_getfocus(Far<CONTROL>, u16) {
  return 0;
}

}  // namespace zorban
