/*
 * Follows the "dialog" entry of the state dump through a dialog's life: null before it is
 * constructed, its template and focus while it is live, and null again once destroyed.
 */
#include <gtest/gtest.h>

#include "host/dumps/state_dump.h"
#include "src/dialog/dialog.h"
#include "src/runtime/malloc.h"
#include "tests/program_test.h"

namespace zorban {
namespace {

using StateDump = ProgramTest;

TEST_F(StateDump, DialogNamesTheLiveDialogsTemplateAndFocus) {
  init_mem();
  host::RunState state{0, pc, ds()};
  EXPECT_TRUE(host::state_json(state)["dialog"].is_null());

  Near<DIALOG> d = dialog_construct(near_in(&ds(), &ds().dialog.dobjmove.header));
  EXPECT_EQ(host::state_json(state)["dialog"],
            nlohmann::ordered_json::parse(R"({"template": "dobjmove", "nCur": 0})"));
  // The same state is dumped again, and must now show the focus moved from 0 to 1.
  dialog_update(far_dialog(d));
  EXPECT_EQ(host::state_json(state)["dialog"]["nCur"], 1);
  dialog_destroy(far_dialog(d));
  EXPECT_TRUE(host::state_json(state)["dialog"].is_null());
}

}  // namespace
}  // namespace zorban
