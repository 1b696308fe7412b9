/*
 * Builds a dialog from a template, then draws it, steps its interaction and destroys it.
 * dialog_construct makes the controls in template order, puts list items into the list box built
 * last and leaves the finished dialog in pLive and pLiveTemplate, which dialog_template reads.
 * dialog_update gives the focused control one turn and acts on the code it returns by moving the
 * focus or running the change or click handler. Controls are drawn, run and destroyed through
 * their method tables, found by index in the table at pCtrls.
 */
#include "src/dialog/dialog.h"

#include "pc/scan_codes.h"
#include "src/base/binding.h"
#include "src/base/keys.h"
#include "src/dialog/dialog_data.h"
#include "src/runtime/malloc.h"
#include "src/runtime/sprintf.h"
#include "src/ui/box.h"
#include "src/ui/button.h"
#include "src/ui/listbox.h"
#include "src/ui/num.h"
#include "src/ui/numedit.h"
#include "src/ui/text.h"
#include "src/ui/textedit.h"

namespace zorban {

namespace {

Near<CONTROL>& slot(const DIALOG& d, u16 i) {
  return *data_segment_record<Near<CONTROL>>(u16(d.pCtrls.off + i * sizeof(Near<CONTROL>)));
}

// Record 2 starts 12 + 2 * 144 = 300 bytes past the template's start.
const DCONTROL& record(Near<DIALOGHEADER> pTemplate, u16 i) {
  return *data_segment_record<DCONTROL>(
      u16(pTemplate.off + sizeof(DIALOGHEADER) + i * sizeof(DCONTROL)));
}

// Counted in 32 bits, since 32,768 controls need 65,536 bytes, which a word would hold as 0.
u32 control_table_bytes(const DIALOGHEADER& h) {
  return u32(h.nControls) * sizeof(Near<CONTROL>);
}

// The record a template record's control takes; 0 for a list item or an unknown type, which
// make none.
u16 control_bytes(const DCONTROL& r) {
  switch (r.nType) {
    case kNumDisplay:
      return sizeof(NUM);
    case kStaticText:
      return sizeof(TEXT);
    case kNumberField:
      return sizeof(NUMEDIT);
    case kTextField:
      return sizeof(TEXTEDIT);
    case kListBox:
      return sizeof(LISTBOX);
    case kButton:
      return sizeof(BUTTON);
    default:
      return 0;
  }
}

// The default makes a button, so dialog_construct must first drop list items and unknown types by
// control_bytes.
Near<CONTROL> construct_control(Far<DIALOG> owner, const DCONTROL& r) {
  pc::FarAddr dummy = owner.addr();
  switch (r.nType) {
    case kNumDisplay:
      return num_construct(dummy, r.nX, r.nY, r.cX, r.cY);
    case kStaticText:
      return text_construct(dummy, r.nX, r.nY, r.cX, r.cY);
    case kNumberField:
      return numedit_construct(dummy, r.nX, r.nY, r.cX, r.cY);
    case kTextField:
      return textedit_construct(dummy, r.nX, r.nY, r.cX, r.cY);
    case kListBox:
      return listbox_construct(dummy, r.nX, r.nY, r.cX, r.cY, r.Prop.nValue);
    default:
      return button_construct(dummy, r.nX, r.nY, r.cX, r.cY);
  }
}

// The record's initial property and title, as its type takes them.
void apply_record(Far<CONTROL> c, const DCONTROL& r) {
  const Table_CONTROL& m = methods(c);
  Near<char> text = near_of(r.Prop.szText);
  switch (r.nType) {
    case kNumDisplay:
      call(m.Set, c, u16(r.Prop.nValue));
      break;
    case kStaticText:
      call(m.Set, c, u16(text.off));
      break;
    case kNumberField:
      call(m.Set, c, u16(r.Prop.nValue));
      break;
    case kTextField:
      call(m.Set, c, u16(text.off));
      break;
    case kButton:
      strcpyz(near_of(as<BUTTON>(c).szStr), text);
      break;
    default:
      break;
  }
  if (r.nType == kNumberField || r.nType == kTextField || r.nType == kListBox) {
    call(m.SetTitle, c, near_of(r.szTitle));
  }
}

void add_item(Far<CONTROL> list, const DCONTROL& r) {
  const Table_LISTBOX& m = listbox_methods(list);
  u16 id = call(m.Add, list, near_of(r.Prop.szText));
  if (id != kListFull) call(m.SetData, list, id, u16(r.cY));
}

void display_control(const DIALOG& d, u16 i, u16 nStyle) {
  Far<CONTROL> c = dialog_control(d, i);
  call(methods(c).Display, c, u16(d.rRect.nLeft + 1), u16(d.rRect.nTop + 1), nStyle);
}

// Moves the focus on from nCur in the direction r until a control takes it.
void move_focus(Far<DIALOG> self, u16 r) {
  DIALOG& d = *self;
  // Some control always takes the focus; a round of them all that none takes never ends.
  for (u32 tries = 0; r == kFocusForward || r == kFocusBackward; ++tries) {
    // The limit allows one try more than a full round: with 2 controls, the third refusal brings
    // the fault.
    if (tries > d.nCtrls) throw pc::ProgramFault("no control of the dialog takes the focus");
    if (r == kFocusForward) {
      d.nCur = u16(d.nCur + 1) == d.nCtrls ? 0 : u16(d.nCur + 1);
    } else {
      d.nCur = d.nCur == 0 ? u16(d.nCtrls - 1) : u16(d.nCur - 1);
    }
    Far<CONTROL> c = dialog_control(d, d.nCur);
    // The answer becomes the next direction, so a refusing control can also turn the search round.
    r = call(methods(c).GetFocus, c, r);
    if (r == 0) {
      // The whole dialog is redrawn, as the control that lost the focus must leave its current
      // style too.
      dialog_display(self);
      return;
    }
  }
}

void change_step(Far<DIALOG> self, u16 i) {
  Far<CONTROL> c = dialog_control(*self, i);
  // The null test comes first, as calling routine 0 is a fault. The handler must leave the dialog
  // standing, since the control is drawn from it below.
  if (c->pChange && call(c->pChange, c) != 0) {
    dialog_display(self);
  }
  display_control(*self, i, kStyleCurrent);
}

void click_step(Far<DIALOG> self, u16 i) {
  Far<CONTROL> c = dialog_control(*self, i);
  c->nClick = 1;
  // Both redraws come before the handler runs, because they read the dialog it may destroy.
  display_control(*self, i, kStylePressed);
  wait_key_release(pc::scan::kEnter);
  display_control(*self, i, kStyleCurrent);
  // A click handler may destroy this dialog; it then returns 0 and nothing here is touched.
  if (c->pClick && call(c->pClick, c) != 0) {
    dialog_display(self);
  }
}

}  // namespace

Far<CONTROL> dialog_control(const DIALOG& dialog, u16 i) {
  return far_control(slot(dialog, i));
}

Near<DIALOG> dialog_construct(Near<DIALOGHEADER> pTemplate) {
  const DIALOGHEADER& h = *pTemplate;
  Near<DIALOG> n{zorban::malloc(sizeof(DIALOG))};
  if (!n) return {};
  DIALOG& d = *n;
  d.Mptr_DIALOG = near_of(&dialog_data().TableAddr_DIALOG);
  d.rRect = {h.nX, h.nY, h.cX, h.cY};
  d.nCur = 0;
  u32 table_bytes = control_table_bytes(h);
  // A size past 64 KB counts as a failed allocation; cut to a word, 80,000 bytes would ask for
  // only 14,464.
  d.pCtrls = {table_bytes > 0xFFFF ? u16(0) : zorban::malloc(u16(table_bytes))};
  if (!d.pCtrls) {
    // nCtrls is not set yet, so dialog_destroy cannot do this release.
    zorban::free(n.off);
    return {};
  }

  // nCtrls counts the controls built so far, so that a failed build is destroyed whole.
  d.nCtrls = 0;
  Far<CONTROL> list{};
  for (u16 i = 0; i < h.nControls; ++i) {
    const DCONTROL& r = record(pTemplate, i);
    if (r.nType == kListItem) {
      // Other controls in between leave list as it is: in myDialog the items follow the button and
      // still go to "Tracks". Items before the first list box are dropped.
      if (!list.null()) add_item(list, r);
      continue;
    }
    // A skipped record takes no slot, so control and record indexes differ: the menu's second list
    // box is record 5 but control 1.
    if (control_bytes(r) == 0) continue;
    Near<CONTROL> c = construct_control(far_dialog(n), r);
    if (!c) {
      dialog_destroy(far_dialog(n));
      return {};
    }
    slot(d, d.nCtrls++) = c;
    c->pChange = r.pChange;
    c->pClick = r.pClick;
    apply_record(far_control(c), r);
    if (r.nType == kListBox) list = far_control(c);
  }

  // Set only for a dialog built whole, and before pCode runs, so that routine can already ask for
  // the template.
  dialog_data().pLive = n;
  dialog_data().pLiveTemplate = pTemplate;
  if (h.pCode) call(h.pCode, far_dialog(n));
  return n;
}

std::vector<u32> dialog_allocations(Near<DIALOGHEADER> pTemplate) {
  const DIALOGHEADER& h = *pTemplate;
  std::vector<u32> blocks = {sizeof(DIALOG), control_table_bytes(h)};
  for (u16 i = 0; i < h.nControls; ++i) {
    const DCONTROL& r = record(pTemplate, i);
    if (u16 bytes = control_bytes(r)) blocks.push_back(bytes);
    if (r.nType == kListBox) blocks.push_back(u32(r.Prop.nValue) * sizeof(LISTBOXITEM));
  }
  return blocks;
}

void dialog_destroy(Far<DIALOG> self) {
  DIALOG& d = *self;
  for (u16 i = 0; i < d.nCtrls; ++i) {
    Far<CONTROL> c = dialog_control(d, i);
    call(methods(c).Destroy, c);
  }
  zorban::free(d.pCtrls.off);
  // An older dialog may go while a newer one is live, and must not clear the newer one's entry.
  if (dialog_data().pLive == self.near()) {
    dialog_data().pLive = {};
    dialog_data().pLiveTemplate = {};
  }
  zorban::free(self.off);
}

void dialog_update(Far<DIALOG> self) {
  u16 focused = self->nCur;
  Far<CONTROL> c = dialog_control(*self, focused);
  // A control that refuses the focus hands it on at once, as the first of a new dialog may.
  u16 r = call(methods(c).GetFocus, c, kFocusForward);
  // 0 from GetFocus means the control took the focus and may run; a direction skips its turn and
  // moves on.
  if (r == 0) r = call(methods(c).Control, c);
  if (r == kFocusForward || r == kFocusBackward) {
    move_focus(self, r);
  } else if (r == kChanged) {
    change_step(self, focused);
  } else if (r == kClickResult) {
    click_step(self, focused);
  }
}

void dialog_display(Far<DIALOG> self) {
  const DIALOG& d = *self;
  DrawBox(d.rRect.nLeft, d.rRect.nTop, d.rRect.nRight, d.rRect.nBottom);
  for (u16 i = 0; i < d.nCtrls; ++i) {
    display_control(d, i, i == d.nCur ? kStyleCurrent : kStyleNormal);
  }
}

// Unlike routine::none this is called, and its 0 tells change_step and click_step to skip the full
// redraw.
u16 DONOTHING(Far<CONTROL>) {
  return 0;
}

Near<DIALOGHEADER> dialog_template(Near<DIALOG> dialog) {
  return dialog && dialog == dialog_data().pLive ? dialog_data().pLiveTemplate
                                                 : Near<DIALOGHEADER>{};
}

const char* template_name(Near<DIALOGHEADER> pTemplate) {
  DialogData& t = dialog_data();
  struct Named {
    const DIALOGHEADER* header;
    const char* name;
  } named[] = {{&t.menu.header, "menu"},
               {&t.myDialog.header, "myDialog"},
               {&t.dobjmove.header, "dobjmove"},
               {&t.dmapmove.header, "dmapmove"}};
  for (const Named& k : named) {
    // Templates are told apart by address, so a copy of one gets no name.
    if (pTemplate && pTemplate.get() == k.header) return k.name;
  }
  return nullptr;
}

}  // namespace zorban
