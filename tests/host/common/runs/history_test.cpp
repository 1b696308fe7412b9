// Undo and redo of the whole session. By determinism a travel is checked against a run without
// it: an undo at step S back to the press at step P leaves the machine of a run given only the
// input before P, then the input from S on, (S - P) steps earlier; a redo at R after an undo
// at S leaves the machine of the run without either, (R - S) steps earlier. The keyframes'
// spacing and thinning are checked on a history fed made-up machines, against the rule its
// header states.

#include "host/common/runs/history.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>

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
    {"back_puts_back_the_machine_of_its_step",
     "10 press P\n40 release P\n60 press O\n100 back 50\n", 150,
     "10 press P\n40 release P\n", 100},
    {"back_across_keyframes_to_before_an_undo",
     "100 press P\n700 release P\n800 press O\n900 undo\n1000 back 850\n", 1100,
     "100 press P\n700 release P\n800 press O\n", 950},
    {"back_across_keyframes_to_after_an_undo",
     "100 press P\n700 release P\n800 press O\n900 undo\n1000 back 950\n", 1100,
     "100 press P\n700 release P\n", 950},
    {"an_undo_after_back_goes_before_the_press_before_it",
     "10 press P\n40 release P\n60 press O\n90 release O\n100 back 50\n120 undo\n", 150,
     "", 40},
    {"undo_restores_a_keyframe_packed_after_others",
     "300 press P\n700 release P\n800 press O\n900 undo\n", 1000,
     "300 press P\n700 release P\n", 900},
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

TEST(History, UndoAndRedoOnEveryStep) {
  // Each pair leaves the machine one step behind the run without it.
  constexpr std::uint32_t kPairs = 300;
  std::string text = "10 press P\n";
  for (std::uint32_t i = 0; i < kPairs; ++i) {
    text += std::to_string(11 + 2 * i) + " undo\n" + std::to_string(12 + 2 * i) + " redo\n";
  }
  constexpr std::uint32_t kEnd = 11 + 2 * kPairs + 50;
  EXPECT_EQ(run(text, kEnd).machine, run("10 press P\n", kEnd - kPairs).machine);
}

TEST(History, KeepsAPressOfTheFirstMinuteOfAnHour) {
  // An hour of walking right and back every minute, then every press undone, one a step. Under
  // the sanitizers, which run the program twenty times slower, the same session lasts ten
  // minutes.
  constexpr std::uint32_t kMinute = 4206;
#ifdef ZORBAN_SANITIZED
  constexpr std::uint32_t kMinutes = 10;
#else
  constexpr std::uint32_t kMinutes = 60;
#endif
  std::ostringstream text;
  for (std::uint32_t m = 0; m < kMinutes; ++m) {
    std::uint32_t at = m * kMinute + 100;
    text << at << " press P\n" << at + 300 << " release P\n";
    text << at + 2000 << " press O\n" << at + 2300 << " release O\n";
  }
  constexpr std::uint32_t kHour = kMinutes * kMinute;
  for (std::uint32_t i = 0; i < 2 * kMinutes; ++i) text << kHour + i << " undo\n";
  Ran ran = run(text.str(), kHour + 2 * kMinutes + 10);
  EXPECT_EQ(ran.undo_depth, 0u);
  EXPECT_EQ(ran.machine, run("", 100 + 11).machine);
}

// The machine of a made-up PC at a step: 16 blocks that change with every step (the last byte
// of each), 16 more of which one changes, moving with the step, and a section of a short last
// block.
MachineImage machine_at(std::uint32_t step) {
  constexpr std::size_t kBlock = PackedImage::kBlockBytes;
  MachineImage image{{"MEMS", std::vector<std::uint8_t>(32 * kBlock)},
                     {"TAIL", std::vector<std::uint8_t>(5000)}};
  for (std::size_t block = 0; block < 16; ++block) {
    image[0].bytes[block * kBlock + kBlock - 1] = std::uint8_t(step + block);
  }
  image[0].bytes[(16 + step / 7 % 16) * kBlock + kBlock - 1] = std::uint8_t(1 + step % 251);
  image[1].bytes[4999] = std::uint8_t(step);
  return image;
}

// A history fed as a session feeds it, every step a frame poll point: a keyframe when due,
// the step's travels (the new run coming back to the step asks again), then its input and a
// tick.
struct Fed {
  explicit Fed(std::size_t budget_bytes = History::kDefaultBudgetBytes) : history(budget_bytes) {}

  void step(std::initializer_list<InputAction> actions = {}) {
    keep_when_due();
    for (const InputAction& action : actions) {
      if (!is_travel(action)) continue;
      std::optional<Recipe> recipe =
          action.kind == InputAction::Kind::undo ? history.undo(present) : history.redo(present);
      if (!recipe) continue;
      replayed += recipe->length;
      keep_when_due();
    }
    for (const InputAction& action : actions) {
      if (!is_travel(action)) history.note(present, action);
    }
    history.note(present++, {InputAction::Kind::tick});
  }
  void steps(std::uint32_t n) {
    for (std::uint32_t i = 0; i < n; ++i) step();
  }
  void keep_when_due() {
    if (history.keyframe_due(present)) history.keep(present, machine_at(present));
  }

  History history;
  std::uint32_t present = 0;
  std::uint64_t replayed = 0;  // the steps of replay the travels' recipes ask for
};

const InputAction kPressP{InputAction::Kind::press, {false, 0x19}};
const InputAction kReleaseP{InputAction::Kind::release, {false, 0x19}};
const InputAction kUndo{InputAction::Kind::undo};
const InputAction kRedo{InputAction::Kind::redo};

TEST(History, StaysLinearUnderUndoAndRedoOnEveryStep) {
  struct Cost {
    std::uint64_t replayed;
    std::size_t bytes, keyframes;
  };
  auto pairs = [](std::uint32_t n) {
    Fed fed;
    fed.steps(10);
    fed.step({kPressP});
    for (std::uint32_t i = 0; i < n; ++i) {
      fed.step({kUndo});
      fed.step({kRedo});
    }
    return Cost{fed.replayed, fed.history.kept_bytes(), fed.history.keyframe_count()};
  };
  Cost few = pairs(2000), many = pairs(6000);
  // Three times the pairs, three times the cost, and a tenth for what does not grow with them.
  EXPECT_LE(many.replayed, few.replayed * 33 / 10);
  EXPECT_LE(many.bytes, few.bytes * 33 / 10);
  EXPECT_LE(many.keyframes, few.keyframes * 33 / 10);
}

TEST(History, KeyframesFollowTheirRule) {
  // A keyframe once a step would take 256 steps of replay; a step of age A made from a
  // keyframe at most max(256, min(A / 8, 1024)) steps before it.
  auto allowed = [](std::uint32_t age) { return std::max(256u, std::min(age / 8, 1024u)); };
  constexpr std::uint32_t kSteps = 40'000;
  Fed fed;
  fed.steps(kSteps);
  const History& history = fed.history;
  std::uint32_t present = kSteps - 1;
  for (std::uint32_t step = 0; step <= present; ++step) {
    std::uint32_t age = present - step;
    std::uint32_t length = history.recipe_at(step).length;
    if (age < 2048) {
      ASSERT_EQ(length, step % 256) << "step " << step;
    } else {
      ASSERT_LE(length, allowed(age)) << "step " << step;
    }
  }
  // Thinned: at most twice the keyframes the widest spacing the rule allows needs.
  std::size_t fewest = 1;
  for (std::uint32_t at = present; at > 0; at -= std::min(at, allowed(present - at))) ++fewest;
  EXPECT_LE(history.keyframe_count(), 2 * fewest + 2);
}

TEST(History, KeyframesUnpackToTheMachinesKept) {
  // Each keyframe shares the blocks that did not change with the one packed before it.
  Fed fed;
  fed.steps(20'000);
  std::size_t checked = 0;
  for (std::uint32_t step = 0; step < fed.present; ++step) {
    Recipe recipe = fed.history.recipe_at(step);
    if (recipe.length != 0) continue;
    ASSERT_EQ(recipe.base->unpack(), machine_at(step)) << "step " << step;
    ++checked;
  }
  EXPECT_GT(checked, 20u);
}

TEST(History, ThinsFurtherWithinItsBudget) {
  constexpr std::uint32_t kHour = 252'360;
  Fed unbounded;
  unbounded.step();
  unbounded.step({kPressP});
  unbounded.steps(kHour);
  std::size_t budget = unbounded.history.kept_bytes() * 3 / 4;
  Fed bounded(budget);
  bounded.step();
  bounded.step({kPressP});
  bounded.steps(kHour);
  const History& history = bounded.history;
  EXPECT_LE(history.kept_bytes(), budget);
  EXPECT_LT(history.keyframe_count(), unbounded.history.keyframe_count());
  EXPECT_EQ(history.recipe_at(1).length, 1u) << "the first keyframe stays";
  ASSERT_EQ(history.undo_depth(), 1u);
  bounded.step({kUndo});
  EXPECT_EQ(bounded.replayed, 1u);
}

TEST(History, MakesAnyStepAsTheSessionHasItNow) {
  Fed fed;
  fed.steps(10);
  fed.step({kPressP});  // 10
  fed.steps(9);
  fed.step({kReleaseP});  // 20
  fed.steps(9);
  fed.step({kUndo});  // 30: back to 10
  fed.step({kRedo});  // 31: forward to 30 before its undo
  fed.steps(5);
  const History& history = fed.history;
  using Kind = HistoryMark::Kind;
  EXPECT_EQ(history.marks(),
            (std::vector<HistoryMark>{{10, Kind::press}, {30, Kind::undo}, {31, Kind::redo}}));
  struct Case {
    std::uint32_t step, length;
  };
  for (Case c : {Case{25, 25}, {30, 10}, {31, 30}, {33, 32}}) {
    Recipe recipe = history.recipe_at(c.step);
    EXPECT_EQ(recipe.step, c.step);
    EXPECT_EQ(recipe.length, c.length) << "step " << c.step;
    EXPECT_EQ(recipe.lead.size(), c.length + (c.length > 10) + (c.length > 20))
        << "a tick a step, the press and the release";
  }
  EXPECT_THROW(history.recipe_at(fed.present), std::out_of_range);
}

}  // namespace
}  // namespace host
