/*
 * Tests the soak run with seeded random input and with fixed scripts. One test replays a recorded
 * run through the headless host and compares the final memory, one damages copies of a good state
 * to see that broken_invariant() reports each fault, and one presses Escape at many places and
 * checks the ProcessEnd. The fixed scripts depend on their step numbers: each key or click is
 * given a step of its own, and the expected results name the step and dialog reached.
 */
#include "tests/soak/soak.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <sstream>

#include "host/common/runs/script.h"
#include "host/headless/headless_host.h"
#include "src/dialog/dialog.h"
#include "src/runtime/malloc.h"
#include "src/world/mapo.h"
#include "tests/soak/invariants.h"
#include "tests/soak/random_user.h"

namespace soak {
namespace {

// A fixed input: "STEP LINE" entries.
InputSource scripted(const std::multimap<std::uint32_t, std::string>& lines) {
  // The map is captured by copy, so callers may pass a temporary. Lines with the same step come
  // out in the order they were inserted.
  return [lines](std::uint32_t step) {
    std::vector<std::string> now;
    for (auto [it, end] = lines.equal_range(step); it != end; ++it) now.push_back(it->second);
    return now;
  };
}

// The step number is ignored: each call moves the user on by one step, so the source gives the
// same lines only when asked once per step, in order. Copies of the function share the one user.
InputSource random_user(std::uint32_t seed) {
  auto user = std::make_shared<RandomUser>(seed);
  return [user](std::uint32_t) { return user->step(); };
}

TEST(Soak, ARunReplaysAsAHeadlessScript) {
  using namespace zorban;
  constexpr std::uint32_t kSteps = 3000;
  RunReport soaked = run({random_user(11), kSteps, ZORBAN_DATA_DIR});
  ASSERT_FALSE(soaked.failure) << soaked.failure->what;
  // Without this, a run that stayed in play mode would pass while replaying little of the program.
  ASSERT_GT(soaked.tally.edit_frames, 0u);

  std::istringstream in(soaked.script);
  host::HeadlessHost replay({.script = host::parse_script(in, "soak"), .steps = kSteps});
  // The replay starts from new memory and a new machine, so only the recorded script can make the
  // two ends equal. Both runs stop at the same step count.
  auto memory = std::make_unique<ProgramMemory>();
  pc::Pc pc;
  pc.dos.set_directory(ZORBAN_DATA_DIR);
  ASSERT_EQ(host::run_headless_program(pc, replay, *memory), 0);
  EXPECT_EQ(std::memcmp(&memory->ds, &soaked.memory->ds, sizeof(DataSegment)), 0);
  EXPECT_EQ(memory->back_buffer, soaked.memory->back_buffer);
}

// The checker itself: a program left in edit mode with a selected object, then one fault.
TEST(Soak, InvariantsCatchEachFault) {
  using namespace zorban;
  // F12 opens the menu, two Downs and Enter open the objects dialog, the Left Shift click at
  // 100,100 creates an object, and the plain click at 110,110 selects it. The faults below need
  // both that object and the selection.
  const std::multimap<std::uint32_t, std::string> objects_dialog = {
      {3, "press F12"},           {4, "release F12"},         {10, "press Down"},
      {11, "release Down"},       {12, "press Down"},         {13, "release Down"},
      {14, "press Enter"},        {15, "release Enter"},      {20, "press LShift"},
      {21, "mouse 100 100 left"}, {22, "mouse 100 100 none"}, {23, "release LShift"},
      {24, "mouse 110 110 left"}, {25, "mouse 110 110 none"},
  };
  RunReport edited = run({scripted(objects_dialog), 30, ZORBAN_DATA_DIR});
  ASSERT_FALSE(edited.failure) << edited.failure->what;

  struct Case {
    const char* name;
    std::function<void(DataSegment&)> fault;
    const char* expected;
  };
  // Follows the list head without a check, so map3 must hold at least one object.
  auto first_object = [](DataSegment& d) { return &*follow(d.world.map3.obFirst.lpNext); };
  const Case cases[] = {
      {"a header flag of 2", [](DataSegment& d) { d.runtime.arena.malloc_space.nFlags = 2; },
       "flags"},
      {"a block size past the bottom",
       [](DataSegment& d) { d.runtime.arena.malloc_space.nSize = 10007; }, "below the arena"},
      {"a broken back link", [&](DataSegment& d) { first_object(d)->lpPrev = {}; }, "links back"},
      {"a list that loops",
       [&](DataSegment& d) {
         OBJECT* o = first_object(d);
         // The object becomes its own successor, the shortest possible loop. Only the offset
         // changes; the segment stays as it was.
         o->lpNext.off = near_in(&d, o).off;
       },
       "is also"},
      {"a selection outside the list",
       [](DataSegment& d) { d.editor.lpSelObj.off = near_in(&d, &d.editor.objstore).off; },
       "not in map3"},
      {"a stale selection", [](DataSegment& d) { d.editor.bObjSel = 0; }, "no selection"},
      {"a dialog forgotten, its blocks kept", [](DataSegment& d) { d.editor.pDialog = {}; },
       "belongs to nothing"},
      {"edit mode without a dialog and without room for the menu",
       [](DataSegment& d) {
         // The dialog is destroyed while its reference is still there. Clearing the reference
         // first would leave its blocks without an owner, which is the fault of the case before.
         dialog_destroy(far_dialog(d.editor.pDialog));
         d.editor.pDialog = {};
         // Fills the arena until no block of 100 bytes can be had.
         while (zorban::malloc(100)) {
         }
       },
       "without room for the menu"},
      {"a block nobody owns", [](DataSegment&) { zorban::malloc(20); }, "belongs to nothing"},
      {"the cursor out of range", [](DataSegment& d) { d.editor.nEditX = 321; }, "cursor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case damages its own copy of the state, so faults don't add up. The binding makes ds()
    // and the allocator work on that copy.
    auto memory = std::make_unique<ProgramMemory>(*edited.memory);
    pc::Pc pc;
    Binding binding(*memory, pc);
    // The state must pass before the fault goes in, or the report after it would prove nothing
    // about the fault. The selection must exist too, since the stale selection case only clears
    // its flag.
    ASSERT_EQ(broken_invariant(), std::nullopt);
    ASSERT_EQ(ds().editor.bObjSel, 1);
    c.fault(ds());
    std::optional<std::string> broken = broken_invariant();
    ASSERT_TRUE(broken);
    EXPECT_NE(broken->find(c.expected), std::string::npos) << *broken;
  }
}

// Escape in play mode, in each dialog and inside every key wait: status 0, text mode, vectors
// and mask back, and the mouse calls nothing of the program.
TEST(Soak, EscapeEndsCleanlyEverywhere) {
  using Lines = std::multimap<std::uint32_t, std::string>;
  const Lines menu = {{3, "press F12"}, {4, "release F12"}};
  auto with = [](Lines base, Lines more) {
    // Both arguments are copies, so the shared scripts stay as they are and can be extended again.
    // On an equal step, the added lines come after those of the base.
    base.insert(more.begin(), more.end());
    return base;
  };
  const Lines design = with(menu, {{10, "press Enter"}, {11, "release Enter"}});
  const Lines map_move = with(
      menu, {{10, "press Down"}, {11, "release Down"}, {12, "press Enter"}, {13, "release Enter"}});
  const Lines objects = with(menu, {{10, "press Down"},
                                    {11, "release Down"},
                                    {12, "press Down"},
                                    {13, "release Down"},
                                    {14, "press Enter"},
                                    {15, "release Enter"}});
  const Lines selected = with(objects, {{20, "press LShift"},
                                        {21, "mouse 100 100 left"},
                                        {22, "mouse 100 100 none"},
                                        {23, "release LShift"},
                                        {24, "mouse 110 110 left"},
                                        {25, "mouse 110 110 none"}});
  // The lines lead up to the state and Escape is pressed at escape_at. A key that the lines press
  // and don't release keeps the program in a key wait, which is what in_key_wait expects.
  struct Case {
    const char* name;
    Lines lines;
    std::uint32_t escape_at;
    const char* where;
    bool in_key_wait;
  };
  const Case cases[] = {
      {"play mode", {}, 5, "play", false},
      {"F12 held in play mode", {{3, "press F12"}}, 6, "play", true},
      {"the menu", menu, 12, "menu", false},
      {"Tab held in the menu", with(menu, {{10, "press Tab"}}), 14, "menu", true},
      {"Enter held in the menu", with(menu, {{10, "press Enter"}}), 14, "menu", true},
      {"F12 held in edit mode", with(menu, {{10, "press F12"}}), 14, "menu", true},
      {"the sample dialog", design, 20, "myDialog", false},
      {"Tab held in the sample dialog", with(design, {{20, "press Tab"}}), 24, "myDialog", true},
      {"Enter held in the sample dialog", with(design, {{20, "press Enter"}}), 24, "myDialog",
       true},
      {"the map dialog", map_move, 20, "dmapmove", false},
      {"Enter held on STOP", with(map_move, {{20, "press Enter"}}), 24, "dmapmove", true},
      {"the objects dialog", objects, 22, "dobjmove", false},
      {"F1 held", with(objects, {{22, "press F1"}}), 26, "dobjmove", true},
      {"F2 held", with(objects, {{22, "press F2"}}), 26, "dobjmove", true},
      {"F5 held on a selection", with(selected, {{30, "press F5"}}), 34, "dobjmove", true},
      {"F6 held on a selection", with(selected, {{30, "press F6"}}), 34, "dobjmove", true},
      {"a left drag", with(selected, {{30, "mouse 120 120 left"}}), 32, "dobjmove", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lines lines = with(c.lines, {{c.escape_at, "press Esc"}});
    // Leaves ten steps for the program to end: in play mode Escape comes at step 5 and the run is
    // cut off at 15. A cut-off run has no end, so the assertion on r.end catches it.
    RunReport r = run({scripted(lines), c.escape_at + 10, ZORBAN_DATA_DIR});
    ASSERT_FALSE(r.failure) << r.failure->what;
    ASSERT_TRUE(r.end) << "Escape did not end the program";
    // The last poll point must be the one that fed Escape, so the program may not show another
    // frame or go on waiting before it ends.
    EXPECT_EQ(r.end->step, c.escape_at);
    EXPECT_EQ(r.end->where, c.where);
    EXPECT_EQ(r.end->point == pc::PollPoint::key_wait, c.in_key_wait);
    EXPECT_EQ(unclean(*r.end), std::nullopt);
  }
}

}  // namespace
}  // namespace soak
