#pragma once
// The poll points of a session a user sits at, the same for the window and the page; each
// front end (front_end.h) only paints, waits and hands in its events. At each shown frame the
// front end presents, then waits for the frame's time (taking its events meanwhile); in a wait
// for a key's release it takes a short turn and repaints every kRepaintInterval. Then the
// core takes the events still waiting, holds the whole PC while paused or hidden, gives the
// timer ticks due by the clock, and shows the pointer and the title.
//
// Input: every key event goes through the keyboard feed, every pointer event through the
// pointer feed, and every piece of input through the run's Session, whose on_input hook can
// record it; so the same events give the same recording in every front end. Keys pressed with
// Ctrl, and the keys of host_keys.h, are the host's and never reach the program. A lost focus
// releases every key and button; closing presses Escape and ends every wait. In a replay the
// input comes from the recording at its steps, and of the user's keys only Escape and the
// host's count; at the recording's end step the session becomes the user's.
//
// The title and the status strip show the mode, the pause and the host's messages (tell,
// warn: any host message goes there); the strip also the editor's state and, for the first
// seconds after the core is made, the keys.
//
// Snapshot keys act at the next poll point, before its input: a save puts the session's
// snapshot on the shelf; a load reads the newest whole and then throws LoadSnapshot, so the
// run ends and run_sessions starts one from it (a refused file leaves the session as it was).
// Where the shelf offers its snapshots to choose from, the load opens the front end's picker
// (snapshot_picker.h) instead and the PC is held while it is open: Up and Down choose, Enter
// or a click loads the chosen one, Escape closes it without loading (that Escape is the
// host's; closing the window still ends the session).
// Undo and redo act there too, through the session's history (history.h), and a replay's
// undos and redos at their steps; the title says where they went.
//
// A program fault (pc/fault.h) stops the run: the screens stay on the last frame shown, the
// title and the strip show the fault, and the core takes the front end's events until the user
// ends the session (Escape, closing) or loads a snapshot; nothing more reaches the PC or a
// recording.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "host/common/input/keyboard_feed.h"
#include "host/common/input/pad_mapping.h"
#include "host/common/input/pointer_feed.h"
#include "host/common/interactive/front_end.h"
#include "host/common/interactive/host_keys.h"
#include "host/common/interactive/host_messages.h"
#include "host/common/interactive/snapshot_shelf.h"
#include "host/common/runs/script.h"
#include "host/common/runs/session.h"
#include "host/common/time/pacer.h"
#include "host/common/time/tick_clock.h"
#include "pc/pc.h"
#include "src/frame/instance.h"

namespace host {

// How often a wait for a key repaints the screens.
inline constexpr auto kRepaintInterval = std::chrono::milliseconds(16);

// Thrown from a poll point to start a new run from the snapshot; fallback is the session as
// it was, for when the snapshot does not resume (none after a program fault).
struct LoadSnapshot {
  Snapshot snapshot;
  std::string name;
  std::optional<Snapshot> fallback;
};

// The modifiers held with a key.
struct KeyModifiers {
  bool ctrl = false;
  bool alt = false;
  bool shift = false;
};

class SessionCore : public pc::Host {
 public:
  struct Config {
    double frames_per_second = kVgaFramesPerSecond;
    // Called with every action given, from the run's first step on (a recording).
    std::function<void(std::uint32_t step, const InputAction&)> on_input{};
    // Said in the title; no snapshot loads while recording (the recording would not replay).
    bool recording = false;
    // The input comes from this recording.
    std::optional<Script> replay{};
    // Where the snapshot keys save and load; without one they are refused.
    SnapshotShelf* shelf = nullptr;
    // Called as each run begins, with the snapshot it resumes (a recording starts anew).
    std::function<void(const std::optional<Snapshot>& resume)> on_run{};
  };

  // The run's memory is the same object for every run (each starts it afresh).
  SessionCore(Config config, FrontEnd& front_end, zorban::ProgramMemory& memory);

  // A run begins, from the snapshot if one is given; the message is shown to the user.
  void begin_run(std::optional<Snapshot> resume, std::string message);
  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override;
  std::uint32_t step() const { return session_->step(); }

  // The front end's events, handed in while it works at a poll point. A key is named by its
  // USB HID usage (key_table.h); `repeat` marks the typematic repeat of a held key. A pointer
  // event gives the driver's point under the pointer (none: it is off the game's pane) and
  // the buttons that went down and up since the last.
  void key(int usage, bool down, KeyModifiers held, bool repeat);
  void pointer(std::optional<DriverPoint> point, std::uint8_t pressed, std::uint8_t released);
  // The pads as they are now: the keys they hold in the program's mode (pad_mapping.h) go
  // down and up as keys do; their names go in the strip. A front end hands them in at every
  // look at its events, so a change of mode moves a held d-pad to its new keys.
  void pads(const PadState& pads);
  void pointer_left() { pointer_.reset(); }
  // While the picker is open, the pointer over its row of the snapshot `row` (none: off the
  // rows) chooses that one; a click there loads it.
  void picker_pointer(std::optional<std::size_t> row, bool clicked);
  bool picking() const { return picker_.has_value(); }
  // The front end lost the pointer (a touch became the browser's pan): every button goes up.
  void release_pointer();
  void lose_focus();
  void close();
  // The front end cannot be seen (a minimised window): the PC is held as when paused.
  void set_hidden(bool hidden) { hidden_ = hidden; }
  bool closing() const { return closing_; }
  // After a program fault: holds until the user ends the session, or throws LoadSnapshot.
  void hold_after_fault(pc::Pc& pc, const std::string& report);
  bool faulted() const { return faulted_; }

  // The host's messages to its user.
  void tell(std::string message);
  void warn(std::string message);

  // A host key's action, from its key or from a front end's own control for it.
  void run_host_key(HostAction action);
  // After the program has ended: an undo of its last press (the Escape, as a rule). True when
  // there was one: go_on_after_end then runs the session on from there.
  bool undo_after_end();

 private:
  bool held() const { return paused_ || hidden_; }
  void hold_while_held();
  void give_ticks();
  void give(const InputAction& action);
  void give_keys(const std::vector<std::uint8_t>& bytes);
  void run_snapshot_key();
  void run_travels();
  void save_snapshot();
  void load_snapshot();
  // The one picked loads at the next poll point, before that step's input: a release given
  // while the picker held the PC belongs to the step the picker opened at, so the session left
  // behind is kept whole.
  void pick_snapshot(std::vector<SnapshotChoice> choices);
  [[noreturn]] void load_picked();
  // Throws LoadSnapshot, with the session as it is to fall back to.
  [[noreturn]] void end_run_for(Snapshot snapshot, std::string name);
  void picker_key(int usage);
  void close_picker();
  void show_pointer_where_no_cursor_is();
  // The host actions that do something in this session, in the table's order.
  std::vector<HostAction> working_host_actions() const;
  // The title and the status strip, when they changed.
  void show_state();

  Config config_;
  FrontEnd& front_end_;
  zorban::ProgramMemory& memory_;
  // The PC of the poll point the core is at.
  pc::Pc* pc_ = nullptr;
  std::optional<Session> session_;
  std::optional<HostAction> snapshot_key_;
  std::optional<SnapshotPicker> picker_;
  std::optional<SnapshotChoice> picked_;
  std::vector<InputAction> travels_;
  KeyboardFeed keyboard_;
  PointerFeed pointer_feed_;
  std::optional<DriverPoint> pointer_;
  bool pointer_hidden_ = false;
  Pacer pacer_;
  TickFeed ticks_;
  HostMessages messages_;
  bool paused_ = false;
  bool hidden_ = false;
  bool closing_ = false;
  bool faulted_ = false;
  std::optional<TitleState> title_shown_;
  Clock::time_point keys_until_;
  std::vector<HostAction> working_actions_;
  std::optional<StripState> strip_shown_;
  std::vector<int> pad_keys_held_;
  std::vector<std::string> pad_names_;
};

// Runs the program on a fresh PC of `directory` until it ends, from a new start each time the
// user loads a snapshot; `pc` is the last run's PC afterwards. Throws SnapshotError when the
// first snapshot does not resume.
int run_sessions(SessionCore& core, std::unique_ptr<pc::Pc>& pc, zorban::ProgramMemory& memory,
                 const std::string& directory, std::optional<Snapshot> resume);
// As run_sessions, for the session that undo_after_end() has moved.
int go_on_after_end(SessionCore& core, std::unique_ptr<pc::Pc>& pc, zorban::ProgramMemory& memory,
                    const std::string& directory);

}  // namespace host
