/*
 * Takes dialogs from template to keyboard: a template is built into a dialog in the arena, shown,
 * then advanced one Update at a time while keys are pressed. Results are read from the characters
 * in text memory, from the focus index nCur and the list contents, and from the chain of arena
 * blocks. Because Update can wait for a key to be let go, such releases are put into the script
 * before it is called. A '#' planted in an empty spot of the dialog tells a full redraw from a
 * redraw of one control.
 */
#include "src/dialog/dialog.h"

#include <algorithm>
#include <vector>

#include "pc/scan_codes.h"
#include "src/runtime/malloc.h"
#include "src/ui/listbox.h"
#include "tests/src/ui/controls_fixture.h"

namespace zorban {
namespace {

class Dialog : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    ClearDisplay();
  }

  template <u16 N>
  Near<DIALOGHEADER> header(DialogTemplate<N>& t) {
    return near_in(&ds(), &t.header);
  }
  // The menu as an arena copy without its initialisation routine, which the editor supplies.
  Near<DIALOGHEADER> menu_without_init() {
    Near<DIALOGHEADER> copy{zorban::malloc(sizeof(ds().dialog.menu))};
    // Copies header and records together; the template in the data segment keeps its own pCode.
    // The block is not freed here, so a test that compares arena snapshots has to take the first
    // one after this call.
    std::memcpy(copy.get(), &ds().dialog.menu, sizeof(ds().dialog.menu));
    copy->pCode = routine::none;
    return copy;
  }
  // A template of the given records, in the arena.
  Near<DIALOGHEADER> make_template(DIALOGHEADER h, const std::vector<DCONTROL>& records) {
    h.nControls = u16(records.size());
    u16 bytes = u16(sizeof(DIALOGHEADER) + records.size() * sizeof(DCONTROL));
    Near<DIALOGHEADER> t{zorban::malloc(bytes)};
    *t = h;
    std::memcpy(reinterpret_cast<u8*>(t.get()) + sizeof(DIALOGHEADER), records.data(),
                records.size() * sizeof(DCONTROL));
    return t;
  }

  Far<DIALOG> build(Near<DIALOGHEADER> t) {
    Far<DIALOG> d = far_dialog(dialog_construct(t));
    call(dialog_methods(d).Display, d);
    return d;
  }
  void update(Far<DIALOG> d) { call(dialog_methods(d).Update, d); }
  void destroy(Far<DIALOG> d) { call(dialog_methods(d).Destroy, d); }

  // Tab (with Left Shift when backward) pressed and let go during the step.
  void tab(Far<DIALOG> d, bool backward) {
    if (backward) press(pc::scan::kLeftShift);
    press(pc::scan::kTab);
    // The release is due at the next poll, inside the coming Update, which the test cannot
    // interrupt.
    script.at(script.polls(), pc::scan::kTab | pc::scan::kBreakBit);
    update(d);
    if (backward) release(pc::scan::kLeftShift);
    pc.bios_keyboard.flush();
  }

  // A mark inside the dialog that only a full redraw clears.
  void mark(int column, int row) { pc.text.bytes()[(row * 80 + column) * 2] = '#'; }
  bool marked(int column, int row) const { return ch(column, row) == '#'; }

  // The four templates, the menu without its initialisation routine.
  std::vector<Near<DIALOGHEADER>> all_templates() {
    return {menu_without_init(), header(ds().dialog.myDialog), header(ds().dialog.dobjmove),
            header(ds().dialog.dmapmove)};
  }

  // i counts the controls that were built, not the template's records, and has to name a list box.
  LISTBOX& list(Far<DIALOG> d, u16 i) { return as<LISTBOX>(dialog_control(*d, i)); }
};

// A list box of three items with the given handlers, alone in a dialog at (0, 0).
std::vector<DCONTROL> one_list(RoutineRef<ControlHandler> change,
                               RoutineRef<ControlHandler> click) {
  // For an item the fifth value is its data, here 1 to 3; for the list box it is the height. Items
  // go to the list before them, whose capacity is the 3 in Prop. Position 2, 2 appears at 3, 3 on
  // the screen.
  return {{kListBox, 2, 2, 12, 5, change, click, "", prop_value(3)},
          {kListItem, 0, 0, 0, 1, routine::none, routine::none, "", {"a"}},
          {kListItem, 0, 0, 0, 2, routine::none, routine::none, "", {"b"}},
          {kListItem, 0, 0, 0, 3, routine::none, routine::none, "", {"c"}}};
}
constexpr DIALOGHEADER kPlain{0, 0, 30, 12, 0, routine::none};

// Blocks come from the top down, so the chain lists a build's new blocks in the order it took
// them; the editor's room check relies on the plan naming exactly these.
TEST_F(Dialog, BuildingTakesTheBlocksOfItsAllocationPlanInItsOrder) {
  for (Near<DIALOGHEADER> t : all_templates()) {
    SCOPED_TRACE(t.off);
    // Taken after all_templates() has allocated the menu copy, so that block is not counted as
    // new.
    const std::vector<ArenaBlock> before = arena_blocks();
    Near<DIALOG> d = dialog_construct(t);
    ASSERT_TRUE(d);
    std::vector<u32> taken;
    for (const ArenaBlock& b : arena_blocks()) {
      // The free block has shrunk and so is not found in before either; the free test keeps it
      // out.
      if (!b.free && std::find(before.begin(), before.end(), b) == before.end())
        taken.push_back(b.size);
    }
    EXPECT_EQ(taken, dialog_allocations(t));
    dialog_destroy(far_dialog(d));
  }
}

TEST_F(Dialog, FirstUpdateMovesTheFocusOffAStaticText) {
  Far<DIALOG> d = build(header(ds().dialog.dobjmove));
  ASSERT_EQ(d->nCtrls, 2);
  // A new dialog starts at control 0 even if that cannot take the focus; the first Update moves
  // on, and the button's fill turns from B1h to B2h.
  EXPECT_EQ(d->nCur, 0);
  // The button's face: corner (25, 11), row 12 filled around "STOP".
  EXPECT_EQ(chars(26, 12, 6), "\xB1STOP\xB1");
  mark(12, 9);
  update(d);
  EXPECT_EQ(d->nCur, 1);
  EXPECT_EQ(chars(26, 12, 6), "\xB2STOP\xB2");
  EXPECT_FALSE(marked(12, 9));
  EXPECT_EQ(chars(25, 7, 12), "Move Objects");
}

TEST_F(Dialog, MenuHoldsTwoListBoxesOfItsItems) {
  Far<DIALOG> d = build(menu_without_init());
  ASSERT_EQ(d->nCtrls, 2);
  struct Item {
    const char* text;
    u16 data;
  };
  const std::vector<std::vector<Item>> lists = {
      {{"Design a track", 1}, {"Move the map", 3}, {"Move the objects", 4}, {"Return to Game", 2}},
      {{"Off", 1}, {"On", 2}}};
  // nItems is the room in a list and nMax the number of items in it: the first list has room for
  // 10 and holds 4.
  const u16 capacities[] = {10, 3};
  for (u16 i = 0; i < 2; ++i) {
    SCOPED_TRACE(testing::Message() << "list " << i);
    Far<CONTROL> c = dialog_control(*d, i);
    EXPECT_EQ(list(d, i).nItems, capacities[i]);
    ASSERT_EQ(list(d, i).nMax, lists[i].size());
    for (u16 k = 0; k < lists[i].size(); ++k) {
      ListItem item = call(listbox_methods(c).GetItem, c, k);
      EXPECT_STREQ(item.szText.get(), lists[i][k].text);
      EXPECT_EQ(item.nData, lists[i][k].data);
    }
  }
  EXPECT_EQ(chars(6, 4, 17), "Choose an Option:");
  EXPECT_EQ(chars(48, 4, 7), "Update:");
}

TEST_F(Dialog, TrackListHoldsSixteenNumberedTracks) {
  Far<DIALOG> d = build(header(ds().dialog.myDialog));
  Far<CONTROL> tracks = dialog_control(*d, 4);
  EXPECT_STREQ(tracks->szTitle, "Tracks");
  ASSERT_EQ(list(d, 4).nMax, 16);
  for (u16 k = 1; k <= 16; ++k) {
    ListItem item = call(listbox_methods(tracks).GetItem, tracks, u16(k - 1));
    EXPECT_EQ(item.szText.get(), "Track" + std::to_string(k));
    EXPECT_EQ(item.nData, k);
  }
  EXPECT_EQ(chars(14, 6, 3), "200");
  EXPECT_EQ(chars(8, 8, 4), "Text");
  EXPECT_EQ(chars(9, 13, 2), "20");
  EXPECT_EQ(chars(9, 19, 7), "Edit...");
  EXPECT_EQ(chars(10, 15, 2), "OK");
}

TEST_F(Dialog, TemplateStringsEndInZeros) {
  const std::pair<const DIALOGHEADER*, const char*> templates[] = {
      {&ds().dialog.menu.header, "menu"},
      {&ds().dialog.myDialog.header, "myDialog"},
      {&ds().dialog.dobjmove.header, "dobjmove"},
      {&ds().dialog.dmapmove.header, "dmapmove"}};
  for (const auto& [h, name] : templates) {
    const auto* records = reinterpret_cast<const DCONTROL*>(h + 1);
    for (u16 i = 0; i < h->nControls; ++i) {
      SCOPED_TRACE(testing::Message() << name << " record " << i);
      const DCONTROL& r = records[i];
      auto zero_after = [](const char* bytes, size_t from, size_t size) {
        for (size_t k = from; k < size; ++k) {
          if (bytes[k] != 0) return false;
        }
        return true;
      };
      EXPECT_TRUE(zero_after(r.szTitle, std::strlen(r.szTitle), sizeof r.szTitle));
      // These kinds keep a two-byte number in Prop instead of text. strlen could stop at a zero
      // byte within it, so the used part is fixed at 2; for a text such as Edit... it is the
      // length, 7, and the bytes behind must be zero.
      bool number = r.nType == kNumDisplay || r.nType == kNumberField || r.nType == kListBox;
      size_t used = number ? 2 : std::strlen(r.Prop.szText);
      EXPECT_TRUE(zero_after(r.Prop.szText, used, sizeof r.Prop.szText));
    }
  }
}

TEST_F(Dialog, TabAndShiftTabWrapAndPassOverStaticControls) {
  // myDialog: 0 number display, 1 static text, 2 number field, 3 text field, 4 list, 5 button.
  Far<DIALOG> d = build(header(ds().dialog.myDialog));
  ASSERT_EQ(d->nCtrls, 6);
  update(d);
  EXPECT_EQ(d->nCur, 2);
  // Each step starts where the one before it stopped. Forward from 5 the focus passes 0 and 1 and
  // lands on 2; backward from 2 it passes them again and lands on 5.
  struct Step {
    bool backward;
    u16 cur;
  } steps[] = {{false, 3}, {false, 4}, {false, 5}, {false, 2}, {true, 5},
               {true, 4},  {true, 3},  {true, 2},  {true, 5}};
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << (s.backward ? "Shift+Tab to " : "Tab to ") << s.cur);
    mark(6, 20);
    tab(d, s.backward);
    EXPECT_EQ(d->nCur, s.cur);
    EXPECT_FALSE(marked(6, 20));
  }
}

TEST_F(Dialog, OnlyTheFocusedControlLooksCurrent) {
  Far<DIALOG> d = build(header(ds().dialog.myDialog));
  update(d);                   // focus on the number field at (8, 12)
  EXPECT_EQ(ch(8, 12), 0xC9);  // double frame
  EXPECT_EQ(ch(8, 18), 0xDA);  // the text field, single
  EXPECT_EQ(ch(26, 8), 0xDA);  // the list box, single
  // Both corners have to change: the control losing the focus must be drawn again as well as the
  // one gaining it.
  tab(d, false);
  EXPECT_EQ(ch(8, 12), 0xDA);
  EXPECT_EQ(ch(8, 18), 0xC9);
}

struct ChangeCase {
  const char* name;
  RoutineRef<ControlHandler> handler;
  bool redrawn;
};

TEST_F(Dialog, ListChangeRunsTheHandlerAndRedrawsTheList) {
  // listbox_getcurrent has a handler's signature: it asks for a redraw once the selection moved.
  const ChangeCase cases[] = {{"DONOTHING", routine::DONOTHING, false},
                              {"non-zero", routine::listbox_getcurrent, true},
                              {"none", routine::none, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ClearDisplay();
    Far<DIALOG> d = build(make_template(kPlain, one_list(k.handler, routine::none)));
    press(pc::scan::kDown);
    mark(20, 10);
    update(d);
    // Down stays held through the whole Update and is let go only here, so that it does not carry
    // over into the next case.
    release(pc::scan::kDown);
    EXPECT_EQ(list(d, 0).nCurN, 1);
    EXPECT_EQ(marked(20, 10), !k.redrawn);
    // The list box, at (3, 3), is redrawn current: double frame, ">b" on its second row.
    EXPECT_EQ(ch(3, 3), 0xC9);
    EXPECT_EQ(chars(4, 5, 2), ">b");
    destroy(d);
  }
}

TEST_F(Dialog, TypingIntoAFieldRedrawsItWithTheNewText) {
  Far<DIALOG> d = build(header(ds().dialog.myDialog));
  update(d);
  tab(d, false);  // the text field "Edit..." at (8, 18)
  type(0x1E);     // 'a'
  update(d);
  EXPECT_EQ(chars(9, 19, 10), "Edit...a< ");
}

TEST_F(Dialog, ClickShowsThePressUntilEnterIsReleasedThenRunsTheHandlerOnce) {
  // listbox_control stands in for a click handler: with Down held, each call moves the
  // selection one item, so nCurN counts the calls; its non-zero result asks for a redraw.
  Far<DIALOG> d =
      build(make_template(kPlain, one_list(routine::DONOTHING, routine::listbox_control)));
  press(pc::scan::kEnter);
  std::vector<u8> corners;
  script.watch = [&] { corners.push_back(ch(3, 3)); };
  int start = script.polls();
  // Down comes before Enter's release in the same poll, so it is already held when the handler
  // runs. Polls start to start + 3 give the four samples expected below.
  script.at(start + 3, pc::scan::kDown);
  script.at(start + 3, pc::scan::kEnter | pc::scan::kBreakBit);
  mark(20, 10);
  update(d);
  // The lambda refers to corners, so it must be gone before that vector is.
  script.watch = nullptr;
  EXPECT_EQ(corners, std::vector<u8>(4, 0xDB));  // full blocks while Enter is held
  EXPECT_EQ(dialog_control(*d, 0)->nClick, 1);
  EXPECT_EQ(list(d, 0).nCurN, 1);
  EXPECT_FALSE(marked(20, 10));
  EXPECT_EQ(ch(3, 3), 0xC9);
}

TEST_F(Dialog, ClickWithoutHandlerShowsThePressOnly) {
  const std::vector<DCONTROL> records = {
      {kButton, 2, 2, 8, 3, routine::none, routine::none, "", {"GO"}}};
  Far<DIALOG> d = build(make_template(kPlain, records));
  press(pc::scan::kEnter);
  std::vector<u8> corners;
  script.watch = [&] { corners.push_back(ch(3, 3)); };
  script.at(script.polls() + 1, pc::scan::kEnter | pc::scan::kBreakBit);
  mark(20, 10);
  update(d);
  script.watch = nullptr;
  EXPECT_EQ(corners, std::vector<u8>(2, 0xDB));
  // No handler means no result that asks for a redraw, so the mark stays, yet the button itself
  // must return from full blocks to its focused look.
  EXPECT_TRUE(marked(20, 10));
  EXPECT_EQ(chars(3, 3, 2), "\xC9\xCD");
  EXPECT_EQ(chars(4, 4, 6), "\xB2\xB2GO\xB2\xB2");
}

TEST_F(Dialog, ItemsBeforeAnyListAndUnknownRecordsAreDropped) {
  const std::vector<DCONTROL> records = {
      {kListItem, 0, 0, 0, 9, routine::none, routine::none, "", {"orphan"}},
      {9, 0, 0, 0, 0, routine::none, routine::none, "", {""}},
      {kListBox, 2, 2, 12, 4, routine::none, routine::none, "", prop_value(1)},
      {kListItem, 0, 0, 0, 5, routine::none, routine::none, "", {"kept"}},
      {kListItem, 0, 0, 0, 6, routine::none, routine::none, "", {"no room"}},
  };
  Far<DIALOG> d = build(make_template(kPlain, records));
  // Five records make one control: the orphan has no list yet, type 9 is unknown, and the items
  // belong to the list, which has room for one.
  ASSERT_EQ(d->nCtrls, 1);
  EXPECT_EQ(list(d, 0).nMax, 1);
  Far<CONTROL> c = dialog_control(*d, 0);
  ListItem item = call(listbox_methods(c).GetItem, c, 0);
  EXPECT_STREQ(item.szText.get(), "kept");
  EXPECT_EQ(item.nData, 5);
}

TEST_F(Dialog, TemplatesAreNamedWhileTheirDialogLives) {
  struct Case {
    Near<DIALOGHEADER> t;
    const char* name;
  } cases[] = {{header(ds().dialog.myDialog), "myDialog"},
               {header(ds().dialog.dobjmove), "dobjmove"},
               {header(ds().dialog.dmapmove), "dmapmove"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Near<DIALOG> d = dialog_construct(k.t);
    EXPECT_STREQ(template_name(dialog_template(d)), k.name);
    dialog_destroy(far_dialog(d));
    EXPECT_FALSE(dialog_template(d));
  }
  EXPECT_STREQ(template_name(header(ds().dialog.menu)), "menu");
  // The copy has the menu's records but another address, and gets no name, so names do not follow
  // from the records.
  EXPECT_EQ(template_name(menu_without_init()), nullptr);
}

TEST_F(Dialog, BuildingAndDestroyingLeavesTheArenaAsItWas) {
  for (Near<DIALOGHEADER> t : all_templates()) {
    std::vector<ArenaBlock> before = arena_blocks();
    // Repeating makes a block lost per build add up; comparing the whole chain also catches free
    // space left in pieces.
    for (int i = 0; i < 1000; ++i) {
      Near<DIALOG> d = dialog_construct(t);
      ASSERT_TRUE(d);
      dialog_destroy(far_dialog(d));
    }
    EXPECT_EQ(arena_blocks(), before);
  }
}

TEST_F(Dialog, ADialogThatDoesNotFitIsNotBuiltAndKeepsNothing) {
  for (Near<DIALOGHEADER> t : all_templates()) {
    SCOPED_TRACE(t.off);
    // What the dialog takes of the arena, headers included.
    u16 free_before = arena_blocks().back().size;
    Near<DIALOG> d = dialog_construct(t);
    u16 need = u16(free_before - arena_blocks().back().size);
    dialog_destroy(far_dialog(d));
    // Trying each size up to need makes the build run out at each of its allocations in turn;
    // whatever was already taken has to be returned.
    for (u16 room = 0; room <= need; ++room) {
      // Leave exactly room bytes in the free block below a filler.
      u16 filler = zorban::malloc(u16(arena_blocks().back().size - room - 6));
      std::vector<ArenaBlock> full = arena_blocks();
      Near<DIALOG> attempt = dialog_construct(t);
      if (room < need) {
        ASSERT_FALSE(attempt) << room;
        ASSERT_EQ(arena_blocks(), full) << room;
      } else {
        ASSERT_TRUE(attempt);
        dialog_destroy(far_dialog(attempt));
      }
      zorban::free(filler);
    }
  }
}

}  // namespace
}  // namespace zorban
