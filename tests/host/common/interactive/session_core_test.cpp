// The session core driven by a front end that only hands in events: what reaches the program
// (as the recording a front end writes), what is the host's, and what the user is told.

#include "host/common/interactive/session_core.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/common/runs/run_program.h"
#include "host/headless/headless_host.h"
#include "tests/host/common/input/usages.h"

namespace host {
namespace {

constexpr KeyModifiers kCtrl{.ctrl = true};
constexpr KeyModifiers kAlt{.alt = true};

using Event = std::function<void(SessionCore&)>;

Event down(int usage, KeyModifiers held = {}) {
  return [=](SessionCore& core) { core.key(usage, true, held, false); };
}
Event up(int usage, KeyModifiers held = {}) {
  return [=](SessionCore& core) { core.key(usage, false, held, false); };
}

// Hands in the events of each step at that step, and those for a held PC one a wait.
class FakeFrontEnd : public FrontEnd {
 public:
  void show_frame(const pc::Pc&, Clock::time_point) override {}
  void repaint(const pc::Pc&) override {}
  Clock::time_point last_present() const override { return Clock::now(); }
  void wait_until(Clock::time_point) override {}
  void key_wait_turn() override {}
  void wait_for_events(std::chrono::milliseconds) override {
    if (while_held.empty()) {
      ADD_FAILURE() << "the PC is held with no event to come";
      core->close();
      return;
    }
    Event event = while_held.front();
    while_held.erase(while_held.begin());
    event(*core);
  }
  void take_events() override {
    for (const Event& event : at_step[core->step()]) event(*core);
  }
  void run_host_action(HostAction action, const pc::Pc&) override {
    host_actions.push_back(action);
  }
  bool carries_out(HostAction) const override { return true; }
  bool shows_text() const override { return true; }
  void show_pointer(bool hidden) override { pointer_hidden = hidden; }
  void show_title(const TitleState& state) override { title = session_title(state); }
  void show_strip(const Strip& shown) override { strip = shown.lines; }
  void show_picker(const SnapshotPicker* shown) override {
    picker_chosen = shown ? shown->chosen() : std::nullopt;
    picker_shown = shown != nullptr;
  }

  SessionCore* core = nullptr;
  std::map<std::uint32_t, std::vector<Event>> at_step;
  std::vector<Event> while_held;
  std::vector<HostAction> host_actions;
  bool pointer_hidden = false;
  bool picker_shown = false;
  std::optional<std::size_t> picker_chosen;
  std::string title;
  StripLines strip;
};

// Edit mode as the program keeps it, a dialog current (there is no program here to build one).
void enter_edit_mode(zorban::ProgramMemory& memory) {
  memory.ds.world.play.bEdit = 1;
  memory.ds.editor.pDialog = {1};
}

// A session of `steps` frame poll points on a PC with no program, its recording in lines.
struct UserRun {
  explicit UserRun(SessionCore::Config config = {}) {
    config.frames_per_second = 0;
    config.on_input = [this](std::uint32_t step, const InputAction& action) {
      if (action.kind != InputAction::Kind::tick) recorded.push_back(script_line(step, action));
    };
    core = std::make_unique<SessionCore>(std::move(config), front, memory);
    front.core = core.get();
    core->begin_run(std::nullopt, "");
  }
  void steps(std::uint32_t n) {
    for (std::uint32_t i = 0; i < n; ++i) core->at_poll_point(pc, pc::PollPoint::frame_shown);
  }

  pc::Pc pc;
  zorban::ProgramMemory memory;
  FakeFrontEnd front;
  std::unique_ptr<SessionCore> core;
  std::vector<std::string> recorded;
};

TEST(SessionCore, KeysWithCtrlAndTheHostsKeysNeverReachTheProgram) {
  struct Case {
    const char* name;
    std::vector<Event> step_0, step_1;
    std::vector<std::string> recorded;
  };
  const Case cases[] = {
      {"a key", {down(kP)}, {up(kP)}, {"0 press P", "1 release P"}},
      {"a tap holds the key down to the next poll point",
       {down(kP), up(kP)},
       {},
       {"0 press P", "1 release P"}},
      {"Ctrl itself",
       {down(kLeftCtrl, kCtrl)},
       {up(kLeftCtrl)},
       {"0 press 0x1D", "1 release 0x1D"}},
      {"Ctrl+O, and then its release",
       {down(kLeftCtrl, kCtrl), down(kO, kCtrl)},
       {up(kO, kCtrl)},
       {"0 press 0x1D"}},
      {"Ctrl+F2 with an object selected retypes nothing", {down(kF2, kCtrl)}, {up(kF2, kCtrl)}, {}},
      {"Alt+P is the program's", {down(kP, kAlt)}, {}, {"0 press P"}},
      {"Alt+Enter", {down(kEnter, kAlt)}, {up(kEnter)}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserRun run;
    run.front.at_step = {{0, c.step_0}, {1, c.step_1}};
    run.steps(3);
    EXPECT_EQ(run.recorded, c.recorded);
  }
}

TEST(SessionCore, TheHostsKeysActAndSayWhat) {
  UserRun run;
  run.front.at_step = {{0, {down(kEnter, kAlt)}}, {1, {down(kF2, kCtrl)}}};
  run.steps(3);
  EXPECT_EQ(run.front.host_actions, std::vector{HostAction::fullscreen});
  EXPECT_EQ(run.front.title, "zorban: play - snapshots are not kept here");
}

TEST(SessionCore, PauseHoldsThePcAndDropsTheKeysGivenMeanwhile) {
  UserRun run;
  run.front.at_step = {{0, {down(kPause)}}, {1, {down(kO)}}};
  run.front.while_held = {[&](SessionCore&) { EXPECT_EQ(run.front.title, "zorban: play, paused"); },
                          down(kP), up(kP), down(kPause)};
  run.steps(3);
  EXPECT_TRUE(run.front.while_held.empty());
  EXPECT_EQ(run.recorded, std::vector<std::string>{"1 press O"});
  EXPECT_EQ(run.front.title, "zorban: play");
}

// The strip shows what the title does, and more: the keys after the start, the pause for as
// long as it lasts, the editor's state in edit mode.
TEST(SessionCore, TheStripTellsThePauseTheMessagesAndTheEditor) {
  UserRun run;
  run.front.at_step = {{1, {down(kPause)}}, {2, {down(kF2, kCtrl)}}};
  run.front.while_held = {[&](SessionCore&) {
                            EXPECT_EQ(run.front.strip[0], "paused: Pause/Ctrl+P goes on");
                            EXPECT_NE(run.front.strip[1].find("O/P walk"), std::string::npos);
                          },
                          down(kPause)};
  run.steps(1);
  std::string keys = run.front.strip[0] + run.front.strip[1];
  EXPECT_NE(keys.find("F12 editor"), std::string::npos) << keys;
  EXPECT_NE(keys.find("Ctrl+F5 screenshots"), std::string::npos) << keys;
  EXPECT_EQ(keys.find("snapshot"), std::string::npos) << "no shelf, no snapshot keys: " << keys;
  run.steps(3);
  EXPECT_EQ(run.front.strip[0], "snapshots are not kept here");
  enter_edit_mode(run.memory);
  run.steps(1);
  EXPECT_EQ(run.front.strip[1], "editor: new objects LEAFPLAT");
}

TEST(SessionCore, ALostFocusReleasesEveryKeyAndButton) {
  UserRun run;
  auto press_left = [](SessionCore& core) { core.pointer(DriverPoint{100, 50, true}, 1, 0); };
  auto lose_focus = [](SessionCore& core) { core.lose_focus(); };
  run.front.at_step = {{0, {down(kP), down(kO), press_left}}, {1, {lose_focus}}};
  run.steps(3);
  EXPECT_EQ(run.recorded,
            (std::vector<std::string>{"0 press P", "0 press O", "0 mouse 100 50 left",
                                      "1 release P", "1 release O", "1 mouse 100 50 none"}));
}

// The pads' keys go down and up as keys do, in the mode of the moment: a d-pad held across
// the switch to edit mode lets O go and holds the arrow; a pointer the browser took releases
// its buttons and nothing else.
TEST(SessionCore, PadsHoldTheModesKeysAndPointersLostReleaseOnlyTheButtons) {
  UserRun run;
  auto pads = [](std::vector<PadButton> buttons) {
    return [=](SessionCore& core) {
      PadState state;
      for (PadButton button : buttons) state.hold(button);
      state.names = {"Pad"};
      core.pads(state);
    };
  };
  auto edit_mode = [&](SessionCore&) { enter_edit_mode(run.memory); };
  auto press_left = [](SessionCore& core) { core.pointer(DriverPoint{100, 50, true}, 1, 0); };
  auto lose_pointer = [](SessionCore& core) { core.release_pointer(); };
  run.front.at_step = {{0, {pads({PadButton::dpad_left, PadButton::a})}},
                       {1, {pads({PadButton::dpad_left})}},
                       {2, {edit_mode, pads({PadButton::dpad_left}), down(kP), press_left}},
                       {3, {pads({}), lose_pointer}}};
  run.steps(5);
  EXPECT_EQ(run.recorded,
            (std::vector<std::string>{
                "0 press Enter", "0 press O", "1 release Enter", "2 release O", "2 press GreyLeft",
                "2 press P", "2 mouse 100 50 left", "3 release GreyLeft", "3 mouse 100 50 none"}));
  EXPECT_EQ(run.front.strip[1], "pad: Pad");
}

TEST(SessionCore, AReplayTakesOnlyEscapeOfTheUsersInput) {
  std::istringstream script("1 press O\n");
  UserRun run({.replay = parse_script(script, "replay")});
  auto click = [](SessionCore& core) { core.pointer(DriverPoint{100, 50, true}, 1, 0); };
  run.front.at_step = {{0, {down(kP), click}}, {2, {down(kEscape)}}};
  run.steps(4);
  EXPECT_EQ(run.recorded, (std::vector<std::string>{"1 press O", "2 press Esc"}));
  EXPECT_EQ(run.front.title, "zorban: play, replaying");
}

TEST(SessionCore, AtTheReplaysEndStepTheSessionIsTheUsers) {
  std::istringstream script("1 press O\n# end: step 3\n");
  UserRun run({.replay = parse_script(script, "replay")});
  run.front.at_step = {{1, {down(kP)}}, {3, {down(kEnter)}}};
  run.steps(5);
  EXPECT_EQ(run.recorded, (std::vector<std::string>{"1 press O", "3 press Enter"}));
  EXPECT_EQ(run.front.title, "zorban: play - the recording has been played: the session is yours");
}

TEST(SessionCore, ClosingPressesEscapeAndTakesNoKeyAfter) {
  UserRun run;
  auto close = [](SessionCore& core) { core.close(); };
  run.front.at_step = {{0, {down(kP), close, down(kO)}}};
  run.steps(2);
  EXPECT_EQ(run.recorded, (std::vector<std::string>{"0 press P", "0 release P", "0 press Esc"}));
  EXPECT_TRUE(run.core->closing());
}

// A shelf in memory.
class MemoryShelf : public SnapshotShelf {
 public:
  std::string save(const Snapshot& snapshot) override {
    saved.push_back(snapshot);
    return "shelved-" + std::to_string(saved.size());
  }
  std::optional<NamedSnapshot> newest(const std::string&) override {
    if (saved.empty()) return std::nullopt;
    return NamedSnapshot{saved.back(), "newest"};
  }
  std::string place() const override { return "the test's shelf"; }
  std::vector<Snapshot> saved;
};

TEST(SessionCore, SnapshotKeysActAtTheNextPollPointBeforeItsInput) {
  MemoryShelf shelf;
  UserRun run({.shelf = &shelf});
  run.front.at_step = {
      {0, {down(kF3, kCtrl)}}, {1, {down(kF2, kCtrl)}}, {2, {down(kP)}}, {3, {down(kF3, kCtrl)}}};
  run.steps(2);
  EXPECT_EQ(run.front.title, "zorban: play - no snapshot to load in the test's shelf");
  run.steps(2);
  ASSERT_EQ(shelf.saved.size(), 1u);
  EXPECT_EQ(shelf.saved[0].step, 2u);
  EXPECT_EQ(run.front.title, "zorban: play - snapshot saved: shelved-1");
  try {
    run.steps(1);
    FAIL() << "no load";
  } catch (const LoadSnapshot& load) {
    EXPECT_EQ(load.name, "newest");
    EXPECT_EQ(load.snapshot.step, 2u);
    ASSERT_TRUE(load.fallback);
    EXPECT_EQ(load.fallback->step, 4u);
  }
}

// After a program fault nothing reaches the PC or the recording, no snapshot of it is saved,
// and the user either loads a snapshot (with no session to fall back to) or ends with Escape.
TEST(SessionCore, AfterAProgramFaultOnlyALoadOrEscapeAct) {
  MemoryShelf shelf;
  UserRun run({.shelf = &shelf});
  run.front.at_step = {{0, {down(kF2, kCtrl)}}};
  run.steps(2);
  ASSERT_EQ(shelf.saved.size(), 1u);
  run.recorded.clear();

  run.front.while_held = {down(kP), up(kP), down(kF2, kCtrl), down(kEscape)};
  run.core->hold_after_fault(run.pc, "the program faulted at step 1: a fault");
  EXPECT_TRUE(run.core->faulted());
  EXPECT_TRUE(run.front.while_held.empty()) << "Escape ended the hold";
  EXPECT_EQ(run.recorded, std::vector<std::string>{});
  EXPECT_EQ(shelf.saved.size(), 1u);
  EXPECT_EQ(run.front.title, "zorban: play - no snapshot of a program that faulted");

  UserRun again({.shelf = &shelf});
  again.steps(1);
  again.front.while_held = {down(kF3, kCtrl)};
  try {
    again.core->hold_after_fault(again.pc, "the program faulted at step 0: a fault");
    FAIL() << "no load";
  } catch (const LoadSnapshot& load) {
    EXPECT_EQ(load.snapshot.step, 1u);
    EXPECT_FALSE(load.fallback);
  }
}

// A shelf whose newest snapshot is damaged, with an older one that loads.
class PickingShelf : public MemoryShelf {
 public:
  std::optional<std::vector<SnapshotChoice>> choices(const std::string&) override {
    Snapshot older;
    older.step = 7;
    return std::vector<SnapshotChoice>{{.name = "damaged", .damage = "damaged: a fault"},
                                       {.name = "older", .snapshot = older}};
  }
};

// The picker holds the PC; its keys are the host's (Escape closes it, the program goes on);
// Enter or a click loads the one chosen, never the damaged one.
TEST(SessionCore, ThePickerHoldsThePcAndLoadsOnlyWhatCanBeLoaded) {
  PickingShelf shelf;
  UserRun run({.shelf = &shelf});
  run.front.at_step = {{0, {down(kF3, kCtrl)}}, {2, {down(kF3, kCtrl)}}};
  run.front.while_held = {[](SessionCore& core) { EXPECT_TRUE(core.picking()); }, down(kP),
                          down(kUp), down(kEscape)};
  run.steps(2);
  EXPECT_FALSE(run.core->closing());
  EXPECT_FALSE(run.front.picker_shown);
  EXPECT_EQ(run.front.title, "zorban: play - no snapshot loaded");
  EXPECT_EQ(run.recorded, std::vector<std::string>{});
  // Ctrl, held for F3, is let go while the picker holds the PC: its release reaches the
  // program, and the load waits for the next poll point, where the session left is whole.
  run.front.at_step[2] = {down(kLeftCtrl, kCtrl)};
  run.front.at_step[3] = {down(kF3, kCtrl)};
  run.front.while_held = {down(kUp), down(kDown), up(kLeftCtrl), down(kEnter)};
  try {
    run.steps(4);
    FAIL() << "no load";
  } catch (const LoadSnapshot& load) {
    EXPECT_EQ(load.name, "older");
    EXPECT_EQ(load.snapshot.step, 7u);
    ASSERT_TRUE(load.fallback);
    EXPECT_EQ(load.fallback->step, 5u);
  }
  EXPECT_EQ(run.recorded, (std::vector<std::string>{"2 press 0x1D", "4 release 0x1D"}));
  EXPECT_FALSE(run.front.picker_shown);

  UserRun clicked({.shelf = &shelf});
  clicked.front.at_step = {{0, {down(kF3, kCtrl)}}};
  clicked.front.while_held = {[](SessionCore& core) { core.picker_pointer(0, true); },
                              [&](SessionCore& core) {
                                EXPECT_EQ(clicked.front.picker_chosen, 1u)
                                    << "a click on the damaged one chose it";
                                core.picker_pointer(1, true);
                              }};
  EXPECT_THROW(clicked.steps(3), LoadSnapshot);
}

TEST(SessionCore, NoSnapshotLoadsWhileRecording) {
  MemoryShelf shelf;
  UserRun run({.recording = true, .shelf = &shelf});
  run.front.at_step = {{0, {down(kF2, kCtrl)}}, {1, {down(kF3, kCtrl)}}};
  run.steps(3);
  EXPECT_EQ(run.front.title,
            "zorban: play, recording - no snapshot loads while recording (the recording would "
            "not replay)");
}

TEST(SessionCore, UndoAndRedoActAtTheNextPollPointAndReplayFromTheRecording) {
  UserRun run;
  run.pc.dos.set_directory(ZORBAN_DATA_DIR);
  auto close = [](SessionCore& core) { core.close(); };
  run.front.at_step = {{10, {down(kP)}},
                       {40, {up(kP)}},
                       {60, {down(kO)}},
                       {90, {up(kO)}},
                       {99, {down(kZ, kCtrl)}},
                       {120, {down(kZ, {.ctrl = true, .shift = true})}},
                       {130, {down(kY, kCtrl)}},
                       {140, {down(kZ, kCtrl), down(kZ, kCtrl)}},
                       {150, {close}}};
  ASSERT_EQ(run_program(run.pc, run.core.get(), run.memory), 0);
  const std::vector<std::string> recorded = {
      "10 press P", "40 release P", "60 press O", "90 release O", "100 undo",
      "121 redo",   "131 redo",     "141 undo",   "141 undo",     "150 press Esc"};
  EXPECT_EQ(run.recorded, recorded);
  EXPECT_EQ(run.front.title, "zorban: play - undone: back to step 10 (0 more to undo)");

  std::string text;
  for (const std::string& line : recorded) text += line + "\n";
  std::istringstream in(text);
  HeadlessHost replay({.script = parse_script(in, "recorded"), .session = {.keep_history = true}});
  pc::Pc pc;
  pc.dos.set_directory(ZORBAN_DATA_DIR);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  ASSERT_EQ(run_headless_program(pc, replay, *memory), 0);
  EXPECT_EQ(replay.step(), 150u);
  EXPECT_EQ(std::memcmp(&memory->ds, &run.memory.ds, sizeof memory->ds), 0);
  EXPECT_EQ(memory->back_buffer, run.memory.back_buffer);
}

TEST(SessionCore, AfterTheEndAnUndoGoesBackBeforeTheEscape) {
  UserRun run;
  auto close = [](SessionCore& core) { core.close(); };
  run.front.at_step = {{10, {down(kP)}}, {30, {up(kP)}}, {50, {close}}, {80, {close}}};
  std::unique_ptr<pc::Pc> pc;
  ASSERT_EQ(run_sessions(*run.core, pc, run.memory, ZORBAN_DATA_DIR, std::nullopt), 0);
  ASSERT_TRUE(run.core->undo_after_end());
  ASSERT_EQ(go_on_after_end(*run.core, pc, run.memory, ZORBAN_DATA_DIR), 0);
  EXPECT_EQ(run.core->step(), 80u);
  EXPECT_EQ(run.recorded, (std::vector<std::string>{"10 press P", "30 release P", "50 press Esc",
                                                    "51 undo", "80 press Esc"}));
  EXPECT_NE(run.front.title.find("undone: back to step 50"), std::string::npos) << run.front.title;
}

}  // namespace
}  // namespace host
