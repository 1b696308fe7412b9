/*
 * Plays keyboard and mouse scripts on the headless program and checks what edit mode leaves
 * behind: the live dialog, the text screen, the editor's flags and the main layer's objects. A
 * test builds its script with Input, passes it to run with a last step, then reads memory through
 * EditFrame's helpers. Every run starts a fresh program at step 1, so a test that continues after
 * a check appends to the same Input and replays it all. Values compared between two runs have to
 * be copied out first.
 */
#include "src/editor/editor.h"

#include <cstring>

#include "src/dialog/dialog.h"
#include "src/editor/menu.h"
#include "src/runtime/malloc.h"
#include "src/ui/listbox.h"
#include "src/world/object.h"
#include "tests/src/editor/scripted_run.h"

namespace zorban {
namespace {

// Items of the option list, top to bottom.
constexpr int kDesignTrack = 0;
constexpr int kMoveMap = 1;
constexpr int kMoveObjects = 2;
constexpr int kReturnToGame = 3;

// The leaf platform on screen after the three play-mode frames before edit mode.
constexpr int kLeafX = 210;
constexpr int kLeafY = 100;

// The option list must have the focus and stand on its first item, since items are reached by
// counting: kReturnToGame takes three taps of Down, kDesignTrack none, then Enter.
Input& choose(Input& in, int item) {
  for (int i = 0; i < item; ++i) in.tap("Down");
  return in.tap("Enter");
}

class EditFrame : public ScriptedRun {
 protected:
  // In the menu, control 0 is the option list and 1 the update switch, whose item 1 means on. A
  // dialog must be live, as pLive is dereferenced, and the reference dies with the next run.
  const LISTBOX& list(u16 i) const {
    return as<LISTBOX>(dialog_control(*memory->ds.dialog.pLive, i));
  }
  const char* dialog_name() const {
    return template_name(dialog_template(memory->ds.dialog.pLive));
  }
  // Copies, so they outlast the next run, which replaces the memory. In the untouched scene index
  // 0 is the player and 1 the leaf platform.
  std::vector<OBJECT> objects() const {
    std::vector<OBJECT> list;
    for (Far<OBJECT> o = follow(world().map3.obFirst.lpNext); !o.null(); o = follow(o->lpNext)) {
      list.push_back(*o);
    }
    return list;
  }
  Near<Table_OBJECT> class_of(const Table_OBJECT& t) const { return table_ref(t); }
};

TEST_F(EditFrame, F12WaitsForItsRelease) {
  run("1 press F12\n", 8);
  EXPECT_EQ(world().play.bEdit, 0);
  EXPECT_EQ(row(0).substr(0, 20), "About to display map");
}

TEST_F(EditFrame, F12ClearsTheScreenAndShowsTheMenuAtItsFirstOptionWithUpdateOff) {
  run("1 press F12\n5 release F12\n", 10);
  EXPECT_EQ(world().play.bEdit, 1);
  EXPECT_STREQ(dialog_name(), "menu");
  EXPECT_EQ(row(0), std::string(80, '\0'));
  EXPECT_TRUE(screen_shows("Design a track"));
  EXPECT_EQ(list(0).nCurN, 0);
  EXPECT_EQ(list(1).nCurN, 0);
}

TEST_F(EditFrame, UpdateOnPrintsOnRowOneAndRunsTheObjectsOffFreezesThem) {
  Input on;
  on.tap("F12").tap("Tab").tap("Down").wait(4);
  run(on.script(), on.end());
  ASSERT_EQ(editor().bUpdate, 1);
  EXPECT_EQ(row(1).substr(0, 20), "About to display map");
  std::vector<OBJECT> early = objects();
  // The same script on a new program, six steps longer, so a difference comes from the extra steps
  // alone.
  run(on.script(), on.end() + 6);
  EXPECT_NE(objects()[1].nY, early[1].nY);
  EXPECT_NE(objects()[0].nFrame, early[0].nFrame);

  Input off;
  off.tap("F12").wait(4);
  run(off.script(), off.end());
  ASSERT_EQ(editor().bUpdate, 0);
  EXPECT_EQ(row(1).find("About to display map"), std::string::npos);
  early = objects();
  run(off.script(), off.end() + 6);
  EXPECT_EQ(std::memcmp(objects().data(), early.data(), early.size() * sizeof(OBJECT)), 0);
}

TEST_F(EditFrame, TheMenuShowsUpdateOnWhenItWasLeftOn) {
  Input in;
  in.tap("F12").tap("Tab").tap("Down").tap("F12").tap("F12");
  run(in.script(), in.end());
  EXPECT_STREQ(dialog_name(), "menu");
  EXPECT_EQ(list(1).nCurN, 1);
  EXPECT_EQ(list(0).nCurN, 0);
}

TEST_F(EditFrame, ReturnToGameLeavesTheMenusPicture) {
  Input in;
  choose(in.tap("F12"), kReturnToGame).wait(4);
  run(in.script(), in.end());
  EXPECT_EQ(world().play.bEdit, 0);
  EXPECT_FALSE(memory->ds.dialog.pLive);
  // The text screen is not cleared on the way out, so the menu's text stays while play frames
  // print on row 0 again.
  EXPECT_TRUE(screen_shows("Choose an Option:"));
  EXPECT_EQ(row(0).substr(0, 20), "About to display map");
}

TEST_F(EditFrame, MoveTheMapDrawsOverTheMenuAndStopClearsTheScreen) {
  Input in;
  choose(in.tap("F12"), kMoveMap);
  run(in.script(), in.end());
  EXPECT_STREQ(dialog_name(), "dmapmove");
  EXPECT_EQ(editor().bMapMove, 1);
  EXPECT_TRUE(screen_shows("Move Map"));
  EXPECT_TRUE(screen_shows("Choose an Option:"));

  in.tap("Enter");
  run(in.script(), in.end());
  EXPECT_STREQ(dialog_name(), "menu");
  EXPECT_EQ(editor().bMapMove, 0);
  EXPECT_FALSE(screen_shows("Move Map"));
}

TEST_F(EditFrame, TheTrackDialogIsShownOnAClearedScreen) {
  Input in;
  choose(in.tap("F12"), kDesignTrack);
  run(in.script(), in.end());
  EXPECT_STREQ(dialog_name(), "myDialog");
  EXPECT_FALSE(screen_shows("Choose an Option:"));
  EXPECT_TRUE(screen_shows("Track1"));
}

TEST_F(EditFrame, MapMovingStaysOnAfterF12AndTheArrowsAlsoWorkTheMenu) {
  Input in;
  // Right is held for 10 steps at 2 a step, which gives mapx 20. The one-step tap of Down further
  // on gives mapy 2 and also moves the option list to item 1.
  choose(in.tap("F12"), kMoveMap).tap("F12").tap("F12").tap("Right", 10);
  run(in.script(), in.end());
  EXPECT_STREQ(dialog_name(), "menu");
  EXPECT_EQ(editor().bMapMove, 1);
  EXPECT_EQ(memory->ds.frame.mapx, 20);

  in.tap("Down");
  run(in.script(), in.end());
  EXPECT_EQ(memory->ds.frame.mapy, 2);
  EXPECT_EQ(list(0).nCurN, 1);
}

TEST_F(EditFrame, F1AndF2CycleTheTypeAndDoNothingInPlayMode) {
  Input in;
  in.tap("F1").tap("F2");
  run(in.script(), in.end());
  EXPECT_EQ(editor().nType, 0);

  choose(in.tap("F12"), kMoveObjects);
  struct Case {
    const char* key;
    i16 nType;
  };
  // The script grows by one key a case, so nType carries over: with two types F1 goes from 0 to 1
  // and back to 0, and F2 from 0 wraps to 1.
  const Case cases[] = {{"F1", 1}, {"F1", 0}, {"F2", 1}, {"F2", 0}, {"F2", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    in.tap(c.key);
    run(in.script(), in.end());
    EXPECT_EQ(editor().nType, c.nType);
    // Nothing is selected, so nothing is retyped.
    EXPECT_EQ(objects()[0].Mptr_OBJECT, class_of(world().TableAddr_PLAYER));
    EXPECT_EQ(objects()[1].Mptr_OBJECT, class_of(world().TableAddr_LEAFPLAT));
  }
}

TEST_F(EditFrame, F6StopsAtSpeedOneAndF5SpeedsUp) {
  Input in;
  choose(in.tap("F12"), kMoveObjects).click(kLeafX, kLeafY).tap("F6");
  run(in.script(), in.end());
  ASSERT_EQ(editor().bObjSel, 1);
  EXPECT_EQ(objects()[1].nSpeed, 1);
  in.tap("F5");
  run(in.script(), in.end());
  EXPECT_EQ(objects()[1].nSpeed, 2);

  in.tap("F2");
  run(in.script(), in.end());
  const OBJECT o = objects()[1];
  EXPECT_EQ(o.Mptr_OBJECT, class_of(world().TableAddr_LEAFPLAT2));
  EXPECT_EQ(o.nSpeed, 2);
  EXPECT_EQ(u16{o.nX}, u16{o.rLimit.nLeft});
  EXPECT_EQ(u16{o.nY}, u16{o.rLimit.nTop});
  // objects() returns copies, which don't tell where the objects lie, so the second object's
  // address is taken from the first one's link.
  EXPECT_EQ(u16{editor().lpSelObj.off}, follow(objects()[0].lpNext).off);
}

TEST_F(EditFrame, NothingOfTheMouseIsDrawnWhileObjectsAreNotEdited) {
  Input still;
  still.tap("F12").wait(8);
  run(still.script(), still.end());
  std::vector<u8> plain(memory->back_buffer.begin(), memory->back_buffer.end());
  Input moved;
  moved.tap("F12").mouse(kLeafX, kLeafY, "none").mouse(kLeafX + 5, kLeafY, "none");
  // Both runs stop at the still script's end, step 17, so that only the mouse events differ
  // between the two pictures.
  run(moved.script(), still.end());
  EXPECT_EQ(std::vector<u8>(memory->back_buffer.begin(), memory->back_buffer.end()), plain);
}

TEST_F(EditFrame, TheMouseKeepsWorkingOnTheLayerInPlayMode) {
  // The player stands at (60, 120) in the world, 32 rows above the screen's.
  Input in;
  // The press at screen (70, 98) is world (70, 130), on the player. Dragging to (80, 90) moves it
  // by +10 and -8, from (60, 120) to (70, 112).
  in.tap("F12").tap("F12").mouse(70, 98, "none").mouse(70, 98, "left").mouse(80, 90, "left");
  in.mouse(80, 90, "none");
  run(in.script(), in.end());
  EXPECT_EQ(world().play.bEdit, 0);
  EXPECT_EQ(objects()[0].nX, 70);
  EXPECT_EQ(objects()[0].nY, 112);
}

// The mouse makes objects until only the menu's room is left; past that the editor goes on:
// STOP builds the menu, a dialog too large for what is left is refused whole, and F12 twice
// brings the menu back.
TEST_F(EditFrame, ObjectsUpToTheLimitLeaveTheEditorUsable) {
  Input in;
  choose(in.tap("F12"), kMoveObjects).press("LShift");
  for (int i = 0; i < 2000; ++i) in.mouse(20, 20, "left").mouse(20, 20, "none");
  in.release("LShift").tap("Enter");
  // Each block counts for its size plus 6 bytes, and the sum has to stay 10012 however the arena
  // is split, so a lost block would show.
  auto arena_whole = [&] {
    u32 bytes = 0;
    for (const ArenaBlock& b : arena_blocks()) bytes += b.size + 6;
    return bytes == 10012;
  };
  run(in.script(), in.end());
  EXPECT_STREQ(dialog_name(), "menu");
  EXPECT_EQ(objects().size(), 75u);
  EXPECT_TRUE(arena_whole());

  choose(in, kDesignTrack);
  run(in.script(), in.end());
  EXPECT_EQ(world().play.bEdit, 1);
  // The refused dialog leaves pDialog null with edit mode still on, so the next F12 goes to play
  // mode and the one after builds the menu anew.
  EXPECT_FALSE(editor().pDialog);
  EXPECT_TRUE(arena_whole());

  in.tap("F12").tap("F12");
  choose(in, kMoveObjects);
  run(in.script(), in.end());
  EXPECT_STREQ(dialog_name(), "dobjmove");
  EXPECT_EQ(objects().size(), 75u);
  EXPECT_TRUE(arena_whole());
}

}  // namespace
}  // namespace zorban
