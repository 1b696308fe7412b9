#include "src/editor/arena_room.h"

#include <cstring>

#include <numeric>

#include "src/editor/menu.h"
#include "tests/src/editor/editor_fixture.h"

namespace zorban {
namespace {

constexpr u32 kArenaBytes = 10012;

class ArenaRoom : public EditorFixture {
 protected:
  std::vector<const DIALOGHEADER*> templates() const {
    const DialogData& d = memory->ds.dialog;
    return {&d.menu.header, &d.myDialog.header, &d.dobjmove.header, &d.dmapmove.header};
  }
  // Shows the dialog as edit mode does; none stays in play mode.
  void enter(const DIALOGHEADER* t) {
    if (!t) return;
    w.play.bEdit = 1;
    show_dialog(*t);
  }
  // Left Shift clicks on one spot until the mouse stops adding objects.
  std::size_t create_until_refused() {
    hold(kLeftShift, true);
    std::size_t before = objects().size();
    for (int i = 0; i < 2000; ++i) click(10, 10);
    hold(kLeftShift, false);
    return objects().size() - before;
  }
  // Every template builds once the current dialog is gone.
  void expect_every_dialog_builds() {
    destroy_dialog();
    for (const DIALOGHEADER* t : templates()) {
      SCOPED_TRACE(template_name(near_in(&ds(), t)));
      Near<DIALOG> d = dialog_construct(near_in(&ds(), t));
      ASSERT_TRUE(d);
      dialog_destroy(far_dialog(d));
    }
  }
  // Destroys the current dialog, then tries each template in the arena as it is.
  bool every_dialog_fits() {
    destroy_dialog();
    bool all_fit = true;
    for (const DIALOGHEADER* t : templates()) {
      Near<DIALOG> built = dialog_construct(near_in(&ds(), t));
      if (built) {
        dialog_destroy(far_dialog(built));
      } else {
        all_fit = false;
      }
    }
    return all_fit;
  }
  static void expect_chain_intact() {
    std::vector<ArenaBlock> blocks = arena_blocks();
    u32 bytes = std::accumulate(blocks.begin(), blocks.end(), u32(0),
                                [](u32 sum, const ArenaBlock& b) { return sum + b.size + 6; });
    EXPECT_EQ(bytes, kArenaBytes);
  }
};

TEST_F(ArenaRoom, TheMouseStopsCreatingWhileEveryDialogStillFits) {
  const DialogData& d = memory->ds.dialog;
  struct Case {
    const char* name;
    const DIALOGHEADER* current;
  };
  const Case cases[] = {
      {"play mode", nullptr},
      {"menu", &d.menu.header},
      {"track dialog", &d.myDialog.header},
      {"moving objects", &d.dobjmove.header},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    memory->ds = DataSegment{};
    init_mem();
    e.lpSelMap = layer_ref(w.map3);
    enter(c.current);
    std::size_t created = create_until_refused();
    EXPECT_GT(created, 40u);
    EXPECT_LT(created, 80u);
    expect_chain_intact();
    const DataSegment refused = memory->ds;
    expect_every_dialog_builds();
    // The limit is exact: one object more and some dialog would not fit.
    memory->ds = refused;
    Far<OBJECT> more = CreateObject(0, 10, 10);
    ASSERT_FALSE(more.null());
    EXPECT_FALSE(every_dialog_fits());
  }
}

TEST_F(ArenaRoom, HolesLeftByDeletedObjectsDoNotCostADialogItsRoom) {
  enter(&memory->ds.dialog.dobjmove.header);
  hold(kLeftShift, true);
  for (int i = 0; i < 30; ++i) click(i16(i * 10), 100);
  hold(kLeftShift, false);
  hold(kBackspace, true);
  for (int i = 0; i < 30; i += 2) click(i16(i * 10 + 5), 110);
  hold(kBackspace, false);
  create_until_refused();
  expect_chain_intact();
  expect_linked();
  expect_every_dialog_builds();
}

TEST_F(ArenaRoom, RetypingAtTheLimitIsAllowedExactlyWhenEveryDialogStillFits) {
  enter(&memory->ds.dialog.dobjmove.header);
  create_until_refused();
  for (std::size_t i = 0; i < objects().size(); ++i) {
    SCOPED_TRACE(i);
    const DataSegment before = memory->ds;
    Far<OBJECT> old = objects()[i];
    bool room = room_after_retyping(old);
    // What the retyping would really leave: the old object released, then the new one made.
    zorban::free(old.off);
    ASSERT_FALSE(CreateObject(1, 0, 0).null());
    EXPECT_EQ(room, every_dialog_fits());
    memory->ds = before;
  }
}

TEST_F(ArenaRoom, TheTrialLeavesTheProgramAsItWas) {
  add(0, 100, 50);
  enter(&memory->ds.dialog.menu.header);
  const DataSegment before = memory->ds;
  EXPECT_TRUE(room_after_creating());
  EXPECT_TRUE(room_after_retyping(objects()[0]));
  EXPECT_EQ(std::memcmp(&before, &memory->ds, sizeof before), 0);
}

}  // namespace
}  // namespace zorban
