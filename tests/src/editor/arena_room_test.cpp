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
  // Destroys the current dialog, then tries the menu in the arena as it is.
  bool menu_fits() {
    destroy_dialog();
    Near<DIALOG> built = dialog_construct(near_of(&memory->ds.dialog.menu.header));
    if (built) dialog_destroy(far_dialog(built));
    return bool(built);
  }
  static void expect_chain_intact() {
    std::vector<ArenaBlock> blocks = arena_blocks();
    u32 bytes = std::accumulate(blocks.begin(), blocks.end(), u32(0),
                                [](u32 sum, const ArenaBlock& b) { return sum + b.size + 6; });
    EXPECT_EQ(bytes, kArenaBytes);
  }
};

TEST_F(ArenaRoom, TheMouseStopsCreatingWhileTheMenuStillFits) {
  const DialogData& d = memory->ds.dialog;
  // The track dialog is larger than the menu: while it is up, the arena runs out of room
  // for the object itself first.
  struct Case {
    const char* name;
    const DIALOGHEADER* current;
    bool object_fits_beyond;
  };
  const Case cases[] = {
      {"play mode", nullptr, true},
      {"menu", &d.menu.header, true},
      {"track dialog", &d.myDialog.header, false},
      {"moving objects", &d.dobjmove.header, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    memory->ds = DataSegment{};
    init_mem();
    e.lpSelMap = layer_ref(w.map3);
    enter(c.current);
    std::size_t created = create_until_refused();
    EXPECT_GT(created, 55u);
    EXPECT_LT(created, 80u);
    expect_chain_intact();
    const DataSegment refused = memory->ds;
    EXPECT_TRUE(menu_fits());
    // The limit is exact: one object more and the menu would not fit.
    memory->ds = refused;
    Far<OBJECT> more = CreateObject(0, 10, 10);
    ASSERT_EQ(!more.null(), c.object_fits_beyond);
    if (c.object_fits_beyond) {
      EXPECT_FALSE(menu_fits());
    }
  }
}

TEST_F(ArenaRoom, HolesLeftByDeletedObjectsDoNotCostTheMenuItsRoom) {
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
  EXPECT_TRUE(menu_fits());
}

TEST_F(ArenaRoom, RetypingAtTheLimitIsAllowedExactlyWhenTheMenuStillFits) {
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
    EXPECT_EQ(room, menu_fits());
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
