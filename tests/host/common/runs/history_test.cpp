// Undo and redo of the whole session. By determinism a travel is checked against a run without
// it: an undo at step S back to the press at step P leaves the machine of a run given only the
// input before P, then the input from S on, (S - P) steps earlier; a redo at R after an undo
// at S leaves the machine of the run without either, (R - S) steps earlier.

#include "host/common/runs/history.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "host/common/snapshots/machine_image.h"
#include "host/headless/headless_host.h"

namespace host {
namespace {

struct Ran {
  std::uint32_t machine;
  std::size_t undo_depth = 0;
  std::size_t redo_depth = 0;
};

Ran run(const std::string& text, std::uint32_t steps) {
  pc::Pc pc;
  pc.dos.set_directory(ZORBAN_DATA_DIR);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  std::istringstream in(text);
  HeadlessHost host(
      {.script = parse_script(in, "test"), .steps = steps, .session = {.keep_history = true}});
  run_headless_program(pc, host, *memory);
  EXPECT_EQ(host.step(), steps) << "the session's steps go on after a travel";
  const History& history = *host.session().history();
  return {machine_crc(capture_machine(pc, *memory)), history.undo_depth(), history.redo_depth()};
}

struct Travel {
  const char* name;
  const char* script;
  std::uint32_t steps;
  const char* same_as;  // a script without travels
  std::uint32_t same_at;
};

// clang-format off
const Travel kTravels[] = {
    {"undo_goes_back_before_the_last_press",
     "10 press P\n40 release P\n60 press O\n90 release O\n100 undo\n", 150,
     "10 press P\n40 release P\n", 110},
    {"undos_go_back_press_by_press",
     "10 press P\n40 release P\n60 press O\n90 release O\n100 undo\n120 undo\n", 150,
     "", 40},
    {"two_undos_at_one_step",
     "10 press P\n40 release P\n60 press O\n90 release O\n100 undo\n100 undo\n", 150,
     "", 60},
    {"undo_with_nothing_to_undo_changes_nothing",
     "5 undo\n10 press P\n40 release P\n", 80,
     "10 press P\n40 release P\n", 80},
    {"redo_returns_to_the_undos_machine",
     "10 press P\n40 release P\n60 press O\n90 release O\n100 undo\n120 redo\n", 150,
     "10 press P\n40 release P\n60 press O\n90 release O\n", 130},
    {"a_press_after_an_undo_drops_the_redo",
     "10 press P\n40 release P\n60 press O\n100 undo\n110 press P\n115 release P\n120 redo\n", 150,
     "10 press P\n40 release P\n70 press P\n75 release P\n", 110},
    {"repeats_and_ctrl_are_no_presses",
     "10 press P\n12 press P\n14 press P\n40 release P\n50 press 0x1D\n100 undo\n", 150,
     "", 60},
    {"a_mouse_button_going_down_is_a_press",
     "10 mouse 100 80 none\n20 mouse 100 80 right\n30 mouse 140 80 right\n40 mouse 140 80 none\n"
     "60 undo\n", 100,
     "10 mouse 100 80 none\n", 60},
    {"undo_back_into_a_key_wait",
     "10 press F12\n15 press A\n20 release F12\n25 release A\n50 undo\n60 release F12\n"
     "70 press Down\n75 release Down\n", 100,
     "10 press F12\n25 release F12\n35 press Down\n40 release Down\n", 65},
    {"undo_from_a_key_wait",
     "10 press F12\n14 release F12\n20 press Down\n40 press Up\n45 undo\n50 release Down\n", 90,
     "10 press F12\n14 release F12\n20 press Down\n45 release Down\n", 85},
    {"undo_replays_across_keyframes",
     "100 press P\n700 release P\n900 undo\n950 press O\n980 release O\n", 1200,
     "150 press O\n180 release O\n", 400},
};
// clang-format on

class Travels : public ::testing::TestWithParam<Travel> {};

TEST_P(Travels, LeaveTheMachineOfTheRunWithoutThem) {
  const Travel& t = GetParam();
  EXPECT_EQ(run(t.script, t.steps).machine, run(t.same_as, t.same_at).machine);
}

INSTANTIATE_TEST_SUITE_P(History, Travels, ::testing::ValuesIn(kTravels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(History, CountsWhatCanBeUndoneAndRedone) {
  Ran before = run("10 press P\n20 press O\n30 press F12\n", 40);
  EXPECT_EQ(before.undo_depth, 3u);
  EXPECT_EQ(before.redo_depth, 0u);
  Ran after = run("10 press P\n20 press O\n30 press F12\n40 undo\n41 undo\n", 50);
  EXPECT_EQ(after.undo_depth, 1u);
  EXPECT_EQ(after.redo_depth, 2u);
}

TEST(History, LetsGoOfPressesOlderThanTenMinutes) {
  std::uint32_t steps = History::kHorizonFrames + 3 * History::kKeyframeFrames;
  Ran ran = run("10 press P\n11 release P\n" + std::to_string(steps - 10) + " press O\n", steps);
  EXPECT_EQ(ran.undo_depth, 1u);
}

}  // namespace
}  // namespace host
