/*
 * Checks the list box: moving through items with the arrow keys, adding and removing, drawing, and
 * giving memory back. The tests share one state, in which nCurN is the current item, nTop the
 * first item shown and nMax the number of items held. Control moves nCurN and scrolls nTop with
 * it, and Display corrects nTop when the current item would not be visible. Items live in a table
 * taken from the arena when the list is constructed, so its capacity is fixed from then on.
 */
#include "src/ui/listbox.h"

#include "pc/scan_codes.h"
#include "tests/src/ui/controls_fixture.h"

namespace zorban {
namespace {

class ListBox : public ControlsTest {
 protected:
  // Builds a list 12 cells wide at (0, 0). Of the height h, two rows go to the frame, so h = 4
  // shows two items.
  Far<CONTROL> make(u16 h, u16 capacity, std::initializer_list<const char*> items) {
    Far<CONTROL> l = far_control(listbox_construct({}, 0, 0, 12, h, capacity));
    for (const char* item : items) add(l, item);
    return l;
  }
  // Returns the new item's index, or kListFull when there is no room.
  u16 add(Far<CONTROL> l, const char* text) { return call(listbox_methods(l).Add, l, str(text)); }
  u16 control(Far<CONTROL> l) { return call(methods(l).Control, l); }
  // Shown at (1, 1), the frame covers columns 1 to 12, the text columns 2 to 11, and the scroll
  // bar stands outside it in column 13.
  void display(Far<CONTROL> l) { call(methods(l).Display, l, 1, 1, 0); }
  LISTBOX& list(Far<CONTROL> l) { return as<LISTBOX>(l); }
  std::string text(Far<CONTROL> l, u16 i) {
    return call(listbox_methods(l).GetItem, l, i).szText.get();
  }
};

TEST_F(ListBox, DownScrollsAtTheLastRow) {
  Far<CONTROL> l = make(4, 4, {"a", "b", "c", "d"});
  // With two rows visible, item 1 still fits under nTop 0; items 2 and 3 each push nTop on by one.
  // At the last item nothing moves.
  struct Step {
    u16 result, cur, top;
  } steps[] = {{kChanged, 1, 0}, {kChanged, 2, 1}, {kChanged, 3, 2}, {kNothing, 3, 2}};
  // Down stays held, so each call to control moves one item further.
  press(pc::scan::kDown);
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << "to " << s.cur);
    EXPECT_EQ(control(l), s.result);
    EXPECT_EQ(list(l).nCurN, s.cur);
    EXPECT_EQ(list(l).nTop, s.top);
  }
}

TEST_F(ListBox, UpScrollsAtTheFirstRow) {
  Far<CONTROL> l = make(4, 4, {"a", "b", "c", "d"});
  list(l).nCurN = 3;
  // Items 2 and 3 are in view. Moving up to 2 needs no scrolling; moving on to 1 does.
  list(l).nTop = 2;
  press(pc::scan::kUp);
  EXPECT_EQ(control(l), kChanged);
  EXPECT_EQ(list(l).nCurN, 2);
  EXPECT_EQ(list(l).nTop, 2);
  EXPECT_EQ(control(l), kChanged);
  EXPECT_EQ(list(l).nCurN, 1);
  EXPECT_EQ(list(l).nTop, 1);
}

TEST_F(ListBox, UpAtTheFirstItemFallsThroughToDown) {
  Far<CONTROL> l = make(4, 4, {"a", "b", "c", "d"});
  press(pc::scan::kUp);
  EXPECT_EQ(control(l), kNothing);
  // Up is still held. At the first item it has no effect and must not keep Down from being
  // handled.
  press(pc::scan::kDown);
  EXPECT_EQ(control(l), kChanged);
  EXPECT_EQ(list(l).nCurN, 1);
}

TEST_F(ListBox, DownInAnEmptyListDoesNothing) {
  Far<CONTROL> l = make(4, 4, {});
  press(pc::scan::kDown);
  EXPECT_EQ(control(l), kNothing);
  EXPECT_EQ(list(l).nCurN, 0);
}

TEST_F(ListBox, AddUntilFull) {
  Far<CONTROL> l = make(4, 2, {});
  EXPECT_EQ(add(l, "one"), 0);
  EXPECT_EQ(add(l, "two"), 1);
  EXPECT_EQ(add(l, "three"), kListFull);
  // nMax counts the items held, and the refused third item leaves it at 2.
  EXPECT_EQ(list(l).nMax, 2);
  EXPECT_EQ(text(l, 1), "two");
}

TEST_F(ListBox, RemoveKeepsTheOrderOfTheRest) {
  Far<CONTROL> l = make(5, 3, {"red", "green", "blue"});
  EXPECT_EQ(call(listbox_methods(l).Remove, l, 1), 0);
  EXPECT_EQ(list(l).nMax, 2);
  EXPECT_EQ(text(l, 0), "red");
  // The item after the removed one moves down an index, from 2 to 1.
  EXPECT_EQ(text(l, 1), "blue");
  Far<CONTROL> empty = make(5, 3, {});
  // Removing from an empty list reports failure with the same value as adding to a full one.
  EXPECT_EQ(call(listbox_methods(empty).Remove, empty, 0), kListFull);
}

TEST_F(ListBox, DataAndCurrent) {
  Far<CONTROL> l = make(5, 3, {"red", "green"});
  call(listbox_methods(l).SetData, l, 1, 42);
  ListItem item = call(listbox_methods(l).GetItem, l, 1);
  EXPECT_EQ(item.nData, 42);
  list(l).nCurN = 1;
  EXPECT_EQ(call(listbox_methods(l).GetCurrent, l), 1);
}

TEST_F(ListBox, ThumbRowFollowsTheCurrentItem) {
  Far<CONTROL> l = make(18, 10, {"a", "b", "c", "d"});
  for (u16 cur = 0; cur < 4; ++cur) {
    SCOPED_TRACE(testing::Message() << "current " << cur);
    ClearDisplay();
    list(l).nCurN = cur;
    display(l);
    // The bar stands in column 1 + 12, on rows 2 to 17.
    for (int r = 0; r < 16; ++r) EXPECT_EQ(ch(13, 2 + r), r == 4 * cur ? 0xB0 : 0xB2) << r;
    EXPECT_EQ(ch(13, 1), 0);
    EXPECT_EQ(ch(13, 18), 0);
  }
}

TEST_F(ListBox, EmptyListHasNoThumb) {
  ClearDisplay();
  Far<CONTROL> l = make(4, 3, {});
  display(l);
  EXPECT_EQ(chars(13, 2, 1) + chars(13, 3, 1), "\xB2\xB2");
  EXPECT_EQ(chars(2, 2, 10), std::string(10, ' '));
}

TEST_F(ListBox, DisplayBringsTheCurrentItemIntoView) {
  ClearDisplay();
  Far<CONTROL> l = make(4, 4, {"a", "b", "c", "d"});
  // Only nCurN is set, leaving nTop at 0 with items 0 and 1 in view. Display then makes item 3 the
  // first row, and the row below it stays blank.
  list(l).nCurN = 3;
  display(l);
  EXPECT_EQ(list(l).nTop, 3);
  // Text origin (2, 2); items from column 3, markers at columns 2 and 11.
  EXPECT_EQ(chars(2, 2, 10), ">d       <");
  EXPECT_EQ(chars(2, 3, 10), std::string(10, ' '));
}

TEST_F(ListBox, ItemTextsAreCutToTheirColumns) {
  ClearDisplay();
  Far<CONTROL> l = make(4, 4, {"abcdefghijkl", "mnopqrstuvwx"});
  display(l);
  // Ten text columns less the two marker columns leave eight characters of the twelve; the stored
  // text stays whole, as the last check shows.
  EXPECT_EQ(chars(2, 2, 10), ">abcdefgh<");
  EXPECT_EQ(chars(2, 3, 10), " mnopqrst ");
  EXPECT_EQ(text(l, 0), "abcdefghijkl");
}

TEST_F(ListBox, NothingIsKeptWhenTheItemTableDoesNotFit) {
  std::vector<ArenaBlock> before = arena_blocks();
  // An item takes 82 bytes, so 200 of them need 16,400, more than the arena's 10,000. The equal
  // chain shows that whatever the constructor had taken is given back.
  EXPECT_FALSE(listbox_construct({}, 0, 0, 12, 4, 200));   // 16,400 bytes of items
  EXPECT_FALSE(listbox_construct({}, 0, 0, 12, 4, 1000));  // more than a segment
  EXPECT_EQ(arena_blocks(), before);
}

TEST_F(ListBox, DestroyReleasesTheItemTable) {
  // The text is allocated before the snapshot, so the comparison covers just what the list itself
  // took and must return.
  Near<char> a = str("a");
  std::vector<ArenaBlock> before = arena_blocks();
  Far<CONTROL> l = far_control(listbox_construct({}, 0, 0, 12, 4, 10));
  call(listbox_methods(l).Add, l, a);
  call(methods(l).Destroy, l);
  EXPECT_EQ(arena_blocks(), before);
}

}  // namespace
}  // namespace zorban
