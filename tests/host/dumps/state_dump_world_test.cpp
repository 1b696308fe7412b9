/*
 * Puts known objects and values into the program's data and checks how the state dump names and
 * prints them, above all which 16-bit fields come out signed.
 */
#include <gtest/gtest.h>

#include "host/dumps/state_dump.h"
#include "src/runtime/malloc.h"
#include "src/world/createob.h"
#include "src/world/mapo.h"
#include "src/world/scene.h"
#include "tests/program_test.h"

namespace zorban {
namespace {

using StateDump = ProgramTest;

TEST_F(StateDump, ObjectsAreNamedByTheirMethodTable) {
  init_mem();
  BuildScene();
  Far<OBJECT> head = list_head(ds().world.map3);
  object_add(CreateObject(kTypeLeafplat2, 10, 20), head, 0);
  Far<OBJECT> plain = object_construct({});
  object_init(plain);
  plain->nTime = u16(-3);
  object_add(plain, head, 0);
  // Constructed but not given to object_init, so its method table matches no class.
  Far<OBJECT> unknown = object_construct({});
  object_add(unknown, head, 0);

  host::RunState state{0, pc, ds()};
  auto objects = host::state_json(state)["objects"];
  // Three objects added here and two from BuildScene; each addition goes to the front, so the
  // newest is objects[0].
  ASSERT_EQ(objects.size(), 5u);
  EXPECT_TRUE(objects[0]["class"].is_null()) << "a table of no class";
  EXPECT_EQ(objects[1]["class"], "OBJECT");
  EXPECT_EQ(objects[1]["nTime"], -3);
  EXPECT_EQ(objects[2]["class"], "LEAFPLAT2");
  EXPECT_EQ(objects[2]["rLimit"], nlohmann::ordered_json::array({10, 20, 42, 52}));
  // 65496 and 65516 are -40 and -20 as unsigned 16-bit numbers; nTime above is printed signed.
  EXPECT_EQ(objects[2]["rInit"], nlohmann::ordered_json::array({65496, 20, 65516, 40}));
  EXPECT_EQ(objects[3]["class"], "PLAYER");
  EXPECT_EQ(objects[4]["class"], "LEAFPLAT");
}

TEST_F(StateDump, ScorpionsAndLayers) {
  ds().world.play.xx3 = -150;
  ds().world.map2.nX = 65535;
  auto s = host::state_json({0, pc, ds()});
  EXPECT_EQ(s["scorpions"]["xx3"], -150);
  EXPECT_EQ(s["scorpions"]["Frame6"], 19);
  EXPECT_EQ(s["layers"]["map2"]["nX"], 65535);
  EXPECT_EQ(s["bEdit"], 0);
}

}  // namespace
}  // namespace zorban
