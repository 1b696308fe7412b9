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

#include "host/common/files/crc32.h"
#include "host/common/interactive/run_loop.h"
#include "host/common/runs/run_program.h"
#include "host/common/snapshots/machine_image.h"
#include "host/dumps/state_dump.h"
#include "host/headless/headless_host.h"
#include "tests/host/common/input/usages.h"
#include "tests/host/common/snapshots/snapshot_files.h"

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
// The pointer at (x, y) over the game screen, with the buttons that went down and up.
Event pointer_at(int x, int y, std::uint8_t pressed, std::uint8_t released) {
  return [=](SessionCore& core) { core.pointer(DriverPoint{x, y, true}, pressed, released); };
}
// The event the first time its step comes, not again when a new run comes back to it.
Event once(Event event) {
  auto done = std::make_shared<bool>(false);
  return [=](SessionCore& core) {
    if (!*done) event(core);
    *done = true;
  };
}

// Hands in the events of each step at that step, and those for a held PC one a wait.
class FakeFrontEnd : public FrontEnd {
 public:
  void show_frame(const pc::Pc&, Clock::time_point) override {}
  void repaint(const pc::Pc&) override {}
  Clock::time_point last_present() const override { return Clock::now(); }
  void wait_until(Clock::time_point) override {}
  void key_wait_turn(const pc::Pc&) override {}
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

  // Set by UserRun once the core exists. The core needs the front end to be constructed, so the
  // link back can't be made earlier.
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
  // Callbacks go into the config before it is moved into the core. They keep `this`, so a UserRun
  // has to stay where it was built. The front end gets its core before begin_run(), so that it is
  // complete when the session starts.
  explicit UserRun(SessionCore::Config config = {}) {
    config.frames_per_second = 0;
    config.on_input = [this](std::uint32_t step, const InputAction& action) {
      // Ticks are left out, so that the expected lists hold nothing but keys, the mouse and
      // travels.
      if (action.kind != InputAction::Kind::tick) recorded.push_back(script_line(step, action));
    };
    core = std::make_unique<SessionCore>(std::move(config), front, memory);
    front.core = core.get();
    core->begin_run(std::nullopt, "");
  }
  // Stands in for a program by calling the poll point directly, one call a step. Numbering goes on
  // across calls: steps(2) runs steps 0 and 1, and a later steps(1) runs step 2.
  void steps(std::uint32_t n) {
    for (std::uint32_t i = 0; i < n; ++i) core->at_poll_point(pc, pc::PollPoint::frame_shown);
  }

  // The PC, memory and front end are declared before the core and so outlive it. The core works on
  // this very memory: a test that sets bEdit here sees the editor in the strip.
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
  // A release follows the fate of its press, not the modifiers of the moment: Enter pressed with
  // Alt stays the host's even when it comes up without Alt. In the tap, both events arrive at step
  // 0 but the release is put off to step 1, or the program would never see the key down.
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
  // Full screen is passed on to the front end. The save is dealt with in the core, which has no
  // shelf here, so it ends as a notice in the title and not as a second action.
  EXPECT_EQ(run.front.host_actions, std::vector{HostAction::fullscreen});
  EXPECT_EQ(run.front.title, "zorban: play - snapshots are not kept here");
}

TEST(SessionCore, PauseHoldsThePcAndDropsTheKeysGivenMeanwhile) {
  UserRun run;
  run.front.at_step = {{0, {down(kPause)}}, {1, {down(kO)}}};
  // The first event runs when the hold has begun, so it sees the paused title. P goes down and up
  // unrecorded, and the second Pause ends the hold; the O of step 1 is still recorded.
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
  run.front.while_held = {
      [&](SessionCore&) {
        EXPECT_EQ(run.front.strip[0], "paused: Pause/Ctrl+P goes on, Ctrl+Left/Ctrl+Right a frame");
        // Steps 0 and 1, each half the bar's 63 columns.
        EXPECT_EQ(run.front.strip[1],
                  "step 1, frame 2 " + std::string(31, '-') + "#" + std::string(31, '-'));
        EXPECT_NE(run.front.strip[2].find("O/P walk"), std::string::npos);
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
  // Three things are down when the focus goes. The keys are released in the order they were
  // pressed, then the mouse reports no button at the place it was last seen, 100 50.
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

// In edit mode an arrow held for a moment is one frame's press; in play mode, or with the arrows
// given as held, it is held as long as the person holds it.
TEST(SessionCore, ArrowsAreTappedInEditModeUnlessGivenAsHeld) {
  struct Case {
    const char* name;
    bool edit_mode;
    Arrows arrows;
    std::vector<std::string> recorded;
  };
  const Case cases[] = {
      {"edit mode", true, Arrows::tapped, {"0 press GreyDown", "1 release GreyDown"}},
      {"edit mode, held", true, Arrows::held, {"0 press GreyDown", "3 release GreyDown"}},
      {"play mode", false, Arrows::tapped, {"0 press GreyDown", "3 release GreyDown"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UserRun run({.arrows = c.arrows});
    run.memory.ds.world.play.bEdit = c.edit_mode;
    run.front.at_step = {{0, {down(kDown)}}, {3, {up(kDown)}}};
    run.steps(5);
    EXPECT_EQ(run.recorded, c.recorded);
  }
}

TEST(SessionCore, AReplayTakesOnlyEscapeOfTheUsersInput) {
  std::istringstream script("1 press O\n");
  UserRun run({.replay = parse_script(script, "replay")});
  auto click = [](SessionCore& core) { core.pointer(DriverPoint{100, 50, true}, 1, 0); };
  // Nor the user's undo and redo: the recording holds the only travels a replay makes.
  run.front.at_step = {
      {0, {down(kP), click}}, {1, {down(kZ, kCtrl), down(kY, kCtrl)}}, {2, {down(kEscape)}}};
  run.steps(4);
  EXPECT_EQ(run.recorded, (std::vector<std::string>{"1 press O", "2 press Esc"}));
  EXPECT_EQ(run.front.title,
            "zorban: play, replaying - no undo or redo in a replay (it would not replay)");
}

// At the first checkpoint that differs the replay stops: the title says where, and the user's
// keys count from there.
TEST(SessionCore, AReplayThatGoesAnotherWayIsTheUsersFromThere) {
  pc::Pc fresh;
  auto memory = std::make_unique<zorban::ProgramMemory>();
  std::uint32_t crc = machine_crc(fresh, *memory);
  std::string text = "# checkpoint: step 0 machine " + hex32(crc) + "\n1 press O\n" +
                     "# checkpoint: step 2 machine " + hex32(crc ^ 1) + "\n4 release O\n";
  UserRun run({.replay = parse_script_text(text, "replay")});
  run.front.at_step = {{1, {down(kP)}}, {3, {down(kP)}}};
  run.steps(5);
  EXPECT_EQ(run.recorded, (std::vector<std::string>{"1 press O", "3 press P"}));
  std::string said = "zorban: play - the replay went another way at step 2 (recorded CRC " +
                     hex32(crc ^ 1) + ", here ";
  EXPECT_EQ(run.front.title.rfind(said, 0), 0u) << run.front.title;
  EXPECT_TRUE(run.front.title.ends_with("): the session is yours")) << run.front.title;
  EXPECT_TRUE(run.core->replay_diverged());
}

TEST(SessionCore, AtTheReplaysEndStepTheSessionIsTheUsers) {
  // The end line has the form of a comment but sets where the replay stops. P at step 1 falls
  // inside the replay and is dropped; Enter at step 3 is already the user's.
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
  // Closing releases the P that is held before it presses Escape, all within step 0. The O that
  // follows in the same list is ignored.
  run.front.at_step = {{0, {down(kP), close, down(kO)}}};
  run.steps(2);
  EXPECT_EQ(run.recorded, (std::vector<std::string>{"0 press P", "0 release P", "0 press Esc"}));
  EXPECT_TRUE(run.core->closing());
}

// A shelf in memory.
class MemoryShelf : public SnapshotShelf {
 public:
  // Keeps a copy and names it by its count, so the first is shelved-1. That name turns up in the
  // title's notice.
  std::string save(const Snapshot& snapshot) override {
    saved.push_back(snapshot);
    return "shelved-" + std::to_string(saved.size());
  }
  // Gives the last one saved, under a fixed name and whatever program is asked for; an empty shelf
  // gives nullopt, which the core reports as no snapshot to load.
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
  // An action asked for at step N is carried out at poll point N+1. The load of step 0 finds an
  // empty shelf at step 1, the save of step 1 takes the machine at step 2 before P goes in, and
  // the load of step 3 comes at step 4.
  run.front.at_step = {
      {0, {down(kF3, kCtrl)}}, {1, {down(kF2, kCtrl)}}, {2, {down(kP)}}, {3, {down(kF3, kCtrl)}}};
  run.steps(2);
  EXPECT_EQ(run.front.title, "zorban: play - no snapshot to load in the test's shelf");
  run.steps(2);
  ASSERT_EQ(shelf.saved.size(), 1u);
  EXPECT_EQ(shelf.saved[0].step, 2u);
  EXPECT_EQ(run.front.title, "zorban: play - snapshot saved: shelved-1");
  // A load leaves the poll point as a LoadSnapshot exception carrying the snapshot. Its fallback
  // is the session being left, here at step 4, to return to if need be.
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
  again.front.while_held = {[&](SessionCore&) {
                              EXPECT_EQ(again.front.strip[1],
                                        "now: Ctrl+F3 load snapshot  Esc ends");
                            },
                            down(kF3, kCtrl)};
  try {
    again.core->hold_after_fault(again.pc, "the program faulted at step 0: a fault");
    FAIL() << "no load";
  } catch (const LoadSnapshot& load) {
    EXPECT_EQ(load.snapshot.step, 1u);
    EXPECT_FALSE(load.fallback);
  }
}

// A shelf whose newest snapshot is damaged, with two older ones that load, read as the picker
// judges them.
class PickingShelf : public MemoryShelf {
 public:
  std::optional<std::vector<SnapshotChoice>> choices() override {
    return std::vector<SnapshotChoice>{{.name = "damaged"}, {.name = "older"}, {.name = "oldest"}};
  }
  std::vector<std::uint8_t> bytes_of(const std::string& name) override {
    static const std::vector<std::uint8_t> older = encode_snapshot(snapshot_after("", 7));
    static const std::vector<std::uint8_t> oldest = encode_snapshot(snapshot_after("", 3));
    ++reads;
    if (name == "damaged" || gone == name) throw SnapshotError("not a zorban snapshot");
    return name == "older" ? older : oldest;
  }
  int reads = 0;
  std::string gone;  // a file spoilt once it has been judged
};

// Lets the picker judge a file.
void idle(SessionCore&) {}

// The picker holds the PC and judges its files one a turn, taking events between them; its
// keys are the host's (Escape closes it, the program goes on); Up and Down move among the
// loadable ones; Enter or a click loads the one chosen, never the damaged one.
TEST(SessionCore, ThePickerHoldsThePcAndLoadsOnlyWhatCanBeLoaded) {
  PickingShelf shelf;
  UserRun run({.shelf = &shelf});
  run.pc.dos.set_directory(ZORBAN_DATA_DIR);
  run.front.at_step = {{0, {down(kF3, kCtrl)}}, {2, {down(kF3, kCtrl)}}};
  run.front.while_held = {[&](SessionCore& core) {
                            EXPECT_TRUE(core.picking());
                            EXPECT_EQ(shelf.reads, 1) << "the picker waited for every file";
                          },
                          down(kP), down(kUp), down(kEscape)};
  run.steps(2);
  EXPECT_FALSE(run.core->closing());
  EXPECT_FALSE(run.front.picker_shown);
  EXPECT_EQ(run.front.title, "zorban: play - no snapshot loaded");
  EXPECT_EQ(run.recorded, std::vector<std::string>{});
  // Ctrl, held for F3, is let go while the picker holds the PC: its release reaches the
  // program, and the load waits for the next poll point, where the session left is whole.
  run.front.at_step[2] = {down(kLeftCtrl, kCtrl)};
  run.front.at_step[3] = {down(kF3, kCtrl)};
  auto chosen_is = [&](std::size_t index) {
    return [&run, index](SessionCore&) { EXPECT_EQ(run.front.picker_chosen, index); };
  };
  run.front.while_held = {idle,         idle,      idle,         chosen_is(1),  down(kDown),
                          chosen_is(2), down(kUp), chosen_is(1), up(kLeftCtrl), down(kEnter)};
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
  clicked.pc.dos.set_directory(ZORBAN_DATA_DIR);
  clicked.front.at_step = {{0, {down(kF3, kCtrl)}}};
  clicked.front.while_held = {[](SessionCore& core) { core.picker_pointer(0, true); },
                              [&](SessionCore& core) {
                                EXPECT_EQ(clicked.front.picker_chosen, 1u)
                                    << "a click on the damaged one chose it";
                                core.picker_pointer(1, true);
                              }};
  EXPECT_THROW(clicked.steps(3), LoadSnapshot);

  // The chosen file is read again to load: spoilt since it was judged, it is refused and the
  // session goes on.
  UserRun spoilt({.shelf = &shelf});
  spoilt.pc.dos.set_directory(ZORBAN_DATA_DIR);
  spoilt.front.at_step = {{0, {down(kF3, kCtrl)}}};
  spoilt.front.while_held = {idle, idle, [&](SessionCore&) { shelf.gone = "older"; }, down(kEnter)};
  spoilt.steps(3);
  EXPECT_EQ(spoilt.front.title,
            "zorban: play - snapshot refused, the session goes on: older: not a zorban snapshot");
}

// An undo out of a fault goes back to before the last press, for the session to go on there.
TEST(SessionCore, AnUndoLeavesAFault) {
  UserRun run;
  run.front.at_step = {{10, {down(kP)}}, {30, {up(kP)}}};
  run.steps(40);
  const std::string report = "the program faulted at step 39: a fault";
  run.front.while_held = {
      [&](SessionCore&) {
        EXPECT_EQ(run.front.strip[0], report);
        EXPECT_EQ(run.front.strip[1], "now: Ctrl+Z undo  Esc ends");
      },
      down(kY, kCtrl),
      [&](SessionCore&) { EXPECT_EQ(run.front.title, "zorban: play - nothing to redo"); },
      down(kZ, kCtrl)};
  EXPECT_TRUE(run.core->hold_after_fault(run.pc, report));
  EXPECT_FALSE(run.core->faulted());
  EXPECT_EQ(run.recorded, (std::vector<std::string>{"10 press P", "30 release P", "40 undo"}));
}

TEST(SessionCore, NoSnapshotLoadsWhileRecording) {
  MemoryShelf shelf;
  UserRun run({.recording = true, .shelf = &shelf});
  // Saving is allowed while recording; the load asked for at step 1 is refused at step 2 and
  // throws nothing.
  run.front.at_step = {{0, {down(kF2, kCtrl)}}, {1, {down(kF3, kCtrl)}}};
  run.steps(3);
  EXPECT_EQ(run.front.title,
            "zorban: play, recording - no snapshot loads while recording (the recording would "
            "not replay)");
}

// The recording, replayed headless, ends at `end_step` with the session's memory.
void expect_replays_to(const std::vector<std::string>& recorded,
                       const zorban::ProgramMemory& session, std::uint32_t end_step) {
  std::string text;
  for (const std::string& line : recorded) text += line + "\n";
  std::istringstream in(text);
  HeadlessHost replay({.script = parse_script(in, "recorded"), .session = {.keep_history = true}});
  pc::Pc pc;
  pc.dos.set_directory(ZORBAN_DATA_DIR);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  ASSERT_EQ(run_headless_program(pc, replay, *memory), 0);
  EXPECT_EQ(replay.step(), end_step);
  EXPECT_EQ(std::memcmp(&memory->ds, &session.ds, sizeof memory->ds), 0);
  EXPECT_EQ(memory->back_buffer, session.back_buffer);
}

// P, held for the walk, and Ctrl, held for F3, are let go while the picker holds the PC: the
// program is given each release once, when the picker closes, as the recording holds it, and
// the recording replays to the same machine.
TEST(SessionCore, AKeyLetGoInThePickerIsGivenAndRecordedOnce) {
  PickingShelf shelf;
  UserRun run({.shelf = &shelf});
  run.pc.dos.set_directory(ZORBAN_DATA_DIR);
  auto close = [](SessionCore& core) { core.close(); };
  run.front.at_step = {
      {10, {down(kP)}}, {29, {down(kLeftCtrl, kCtrl)}}, {30, {down(kF3, kCtrl)}}, {60, {close}}};
  run.front.while_held = {idle, idle, idle, up(kP), up(kLeftCtrl), down(kEscape)};
  ASSERT_EQ(run_program(run.pc, run.core.get(), run.memory), 0);
  EXPECT_EQ(run.recorded, (std::vector<std::string>{"10 press P", "29 press 0x1D", "31 release P",
                                                    "31 release 0x1D", "60 press Esc"}));
  expect_replays_to(run.recorded, run.memory, 60);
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

  expect_replays_to(recorded, run.memory, 150);
}

// The history goes back to before the click, when Backspace was held; the person let go of it
// since, so the machine is given its release at once (in the recording too) and a plain click
// afterwards selects the platform instead of deleting it again.
TEST(SessionCore, AfterAnUndoTheMachineLetsGoOfWhatThePersonNoLongerHolds) {
  UserRun run;
  run.pc.dos.set_directory(ZORBAN_DATA_DIR);
  std::map<std::string, std::size_t> objects;
  auto count = [&](std::string when) {
    return [&, when](SessionCore& core) {
      objects[when] = state_json({core.step(), run.pc, run.memory.ds})["objects"].size();
    };
  };
  auto undo = [](SessionCore& core) { core.run_host_key(HostAction::undo); };
  auto close = [](SessionCore& core) { core.close(); };
  // Into edit mode, "Move the objects", a platform made with Left Shift, then deleted.
  run.front.at_step = {{1, {down(kF12)}},
                       {2, {up(kF12)}},
                       {5, {down(kDown)}},
                       {6, {up(kDown)}},
                       {9, {down(kDown)}},
                       {10, {up(kDown)}},
                       {13, {down(kEnter)}},
                       {14, {up(kEnter)}},
                       {17, {down(kLeftShift)}},
                       {18, {pointer_at(20, 20, 0, 0)}},
                       {20, {pointer_at(20, 20, 1, 0)}},
                       {22, {pointer_at(20, 20, 0, 1)}},
                       {24, {up(kLeftShift), count("made")}},
                       {40, {down(kBackspace)}},
                       {43, {pointer_at(20, 20, 1, 0)}},
                       {45, {pointer_at(20, 20, 0, 1)}},
                       {47, {up(kBackspace)}},
                       {50, {count("deleted"), undo}},
                       {60, {count("undone")}},
                       {70, {pointer_at(20, 20, 1, 0)}},
                       {72, {pointer_at(20, 20, 0, 1)}},
                       {80, {count("clicked"), close}}};
  ASSERT_EQ(run_program(run.pc, run.core.get(), run.memory), 0);
  ASSERT_GE(objects["made"], 1u);
  EXPECT_EQ(objects["deleted"], objects["made"] - 1);
  EXPECT_EQ(objects["undone"], objects["made"]);
  EXPECT_EQ(objects["clicked"], objects["made"]);
  auto undo_line = std::find(run.recorded.begin(), run.recorded.end(), "51 undo");
  ASSERT_NE(undo_line, run.recorded.end());
  EXPECT_EQ(*std::next(undo_line), "51 release Backspace");

  expect_replays_to(run.recorded, run.memory, 80);
}

// A snapshot saved while P walks the hero loads, with no key held, to a hero standing still.
TEST(SessionCore, ASnapshotLoadedLetsGoOfTheKeysItWasSavedWith) {
  MemoryShelf shelf;
  UserRun run({.shelf = &shelf});
  std::uint16_t mapx_at_load = 0;
  auto load = [&](SessionCore& core) { core.run_host_key(HostAction::load_snapshot); };
  auto close = [](SessionCore& core) { core.close(); };
  run.front.at_step = {{10, {down(kP)}},
                       {30, {once(down(kF2, kCtrl))}},
                       {40, {up(kP)}},
                       {50, {once(load)}},
                       {32, {[&](SessionCore&) { mapx_at_load = run.memory.ds.frame.mapx; }}},
                       {90, {close}}};
  std::unique_ptr<pc::Pc> pc;
  ASSERT_EQ(run_sessions(*run.core, pc, run.memory, ZORBAN_DATA_DIR, std::nullopt), 0);
  ASSERT_EQ(shelf.saved.size(), 1u);
  EXPECT_EQ(shelf.saved[0].step, 31u);
  EXPECT_NE(std::find(run.recorded.begin(), run.recorded.end(), "31 release P"),
            run.recorded.end());
  EXPECT_EQ(run.memory.ds.frame.mapx, mapx_at_load) << "the hero walked on";
}

// A held Ctrl+Z repeats; while paused the undos act at once, and the session stays paused on
// the frame they reached.
TEST(SessionCore, AHeldUndoRepeatsAndActsAtOnceWhilePaused) {
  UserRun run;
  run.pc.dos.set_directory(ZORBAN_DATA_DIR);
  auto close = [](SessionCore& core) { core.close(); };
  auto held_undo = [](SessionCore& core) {
    core.key(kZ, true, kCtrl, false);
    core.key(kZ, true, kCtrl, true);
  };
  run.front.at_step = {{10, {down(kP)}}, {20, {up(kP)}}, {30, {down(kO)}},     {40, {up(kO)}},
                       {50, {down(kP)}}, {60, {up(kP)}}, {70, {down(kPause)}}, {100, {close}}};
  std::uint32_t held_at = 0;
  run.front.while_held = {held_undo,
                          [&](SessionCore& core) {
                            held_at = core.step();
                            EXPECT_EQ(run.front.title,
                                      "zorban: play, paused - undone: back to step 30 (1 more to "
                                      "undo)");
                          },
                          down(kPause)};
  ASSERT_EQ(run_program(run.pc, run.core.get(), run.memory), 0);
  EXPECT_EQ(held_at, 71u);
  EXPECT_EQ(run.recorded, (std::vector<std::string>{"10 press P", "20 release P", "30 press O",
                                                    "40 release O", "50 press P", "60 release P",
                                                    "71 undo", "71 undo", "100 press Esc"}));
}

// Going back in time: a rewind held (a frame, at once) and the timeline let go of write steps
// back to the frames they reached; while paused a frame on runs exactly to the next frame, a
// frame back goes to the frame before the one on show, past the travels that made it. The
// recording replays headless to the session's machine.
TEST(SessionCore, RewindsScrubsAndFrameStepsAreStepsBackInTheRecording) {
  UserRun run;
  run.pc.dos.set_directory(ZORBAN_DATA_DIR);
  auto close = [](SessionCore& core) { core.close(); };
  auto drag = [](SessionCore& core) { core.drag_timeline(0.5); };
  auto let_go_of_timeline = [](SessionCore& core) { core.let_go_of_timeline(); };
  std::vector<std::uint32_t> held_at;
  auto note_step = [&](SessionCore& core) { held_at.push_back(core.step()); };
  run.front.at_step = {{10, {down(kP)}}, {40, {up(kP)}},       {60, {down(kLeft, kCtrl)}},
                       {80, {drag}},     {90, {down(kPause)}}, {120, {close}}};
  run.front.while_held = {up(kLeft),                                // at 60: rewound a frame
                          let_go_of_timeline,                       // at 80
                          note_step,          down(kRight, kCtrl),  // at 90
                          note_step,          up(kRight),          down(kLeft, kCtrl),
                          note_step,          up(kLeft),           down(kLeft, kCtrl),
                          note_step,          down(kPause)};
  ASSERT_EQ(run_program(run.pc, run.core.get(), run.memory), 0);
  EXPECT_EQ(held_at, (std::vector<std::uint32_t>{90, 91, 92, 93}));
  const std::vector<std::string> recorded = {"10 press P", "40 release P", "61 back 59",
                                             "81 back 40", "81 release P", "92 back 90",
                                             "93 back 89", "120 press Esc"};
  EXPECT_EQ(run.recorded, recorded);
  expect_replays_to(recorded, run.memory, 120);
}

// A replay goes back where its recording does, and the user's keys go back nowhere; the speed
// is the user's to choose.
TEST(SessionCore, AReplayStepsBackAtItsStepsAndTheUserCannot) {
  std::istringstream script("10 press P\n40 release P\n60 back 30\n");
  UserRun run({.replay = parse_script(script, "replay")});
  run.pc.dos.set_directory(ZORBAN_DATA_DIR);
  std::string said, sped;
  auto close = [](SessionCore& core) { core.close(); };
  run.front.at_step = {{50, {down(kLeft, kCtrl), up(kLeft)}},
                       {51, {[&](SessionCore&) { said = run.front.title; }, down(kUp, kCtrl)}},
                       {52, {[&](SessionCore&) { sped = run.front.title; }}},
                       {90, {close}}};
  ASSERT_EQ(run_program(run.pc, run.core.get(), run.memory), 0);
  EXPECT_EQ(said, "zorban: play, replaying - no going back in a replay (it would not replay)");
  EXPECT_EQ(sped, "zorban: play, replaying - speed 2x");
  EXPECT_EQ(run.recorded,
            (std::vector<std::string>{"10 press P", "40 release P", "60 back 30", "90 press Esc"}));
}

TEST(SessionCore, AfterTheEndAnUndoGoesBackBeforeTheEscape) {
  UserRun run;
  auto close = [](SessionCore& core) { core.close(); };
  run.front.at_step = {{10, {down(kP)}}, {30, {up(kP)}}, {50, {close}}, {80, {close}}};
  // Starts empty and is passed to both calls, so the second goes on with the machine the first one
  // left. The PC inside UserRun is not used here.
  std::unique_ptr<pc::Pc> pc;
  ASSERT_EQ(run_sessions(*run.core, pc, run.memory, ZORBAN_DATA_DIR, std::nullopt), 0);
  // The Escape at step 50 ended the program. The undo is recorded at step 51 and goes back before
  // that press, so the session can go on until it is closed again at step 80.
  ASSERT_TRUE(run.core->undo_after_end());
  ASSERT_EQ(go_on_after_end(*run.core, pc, run.memory, ZORBAN_DATA_DIR), 0);
  EXPECT_EQ(run.core->step(), 80u);
  EXPECT_EQ(run.recorded, (std::vector<std::string>{"10 press P", "30 release P", "50 press Esc",
                                                    "51 undo", "80 press Esc"}));
  EXPECT_NE(run.front.title.find("undone: back to step 50"), std::string::npos) << run.front.title;
}

}  // namespace
}  // namespace host
