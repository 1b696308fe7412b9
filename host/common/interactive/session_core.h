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
// Ctrl, and the keys of host_keys.h, are the host's and never reach the program. In edit mode
// the arrows are given as taps (keyboard_feed.h) unless Config::arrows says held. A lost focus
// releases every key and button; after every travel, a snapshot loaded and the focus back,
// the machine is given the release of what it holds and the person does not (held_input.h);
// a key let go while the picker holds the PC is given as it goes up. Closing presses Escape and
// ends every wait. In a replay the input comes from the recording at its steps, and of the user's
// keys only Escape and the host's count; at the recording's end step the session becomes the
// user's.
//
// The title and the status strip show the mode, the pause and the host's messages (tell,
// warn: any host message goes there); the strip also the editor's state and, for the first
// seconds after the core is made, the keys.
//
// The session's time (time_keys.h) sets the pacing's rate and the timer's: its ticks follow the
// session's time, never the wall clock's alone. Above 1x a frame is shown only when the last
// present is kRepaintInterval old, the input still taken at every poll point.
//
// Snapshot keys (snapshot_keys.h), undo and redo (travel_keys.h) and a step back act at the
// next poll point, before its input; a held undo or redo repeats, and while paused one of them ends
// the hold for that poll point (the session stays paused). While the snapshot picker is open the PC
// is held and the keys are the picker's (closing the window still ends the session); it judges its
// files one a turn meanwhile. The title and the strip are the session display's
// (session_display.h); the runs are the run loop's (run_loop.h).
// A replay compares the recording's checkpoints as it passes them (checkpoints.h): at the first
// that differs it says so, on standard error, in the title and the strip, and the session is
// the user's from there; the run's exit status is then kReplayDivergedStatus. A snapshot
// loaded ends the replay; a run the user ends (Escape, closing) is not held to the recording's
// end.
//
// A kept session resumed (Config::resuming) is a replay that runs unpaced, the screens
// repainted and its progress told every kProgressInterval, its history rebuilt as it goes; at
// its end step the session is the user's. Where its program ended inside the replay, the host
// holds on its end (hold_at_end) until an undo runs it on or the user ends it.
//
// A program fault (pc/fault.h) stops the run: the screens stay on the last frame shown, the
// title and the strip show the fault for as long as the core holds on it, and the core takes
// the front end's events until the user ends the session (Escape, closing), loads a snapshot
// or undoes to before the last press; nothing else reaches the PC or a recording.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "host/common/input/keyboard_feed.h"
#include "host/common/input/pad_mapping.h"
#include "host/common/input/pointer_feed.h"
#include "host/common/interactive/front_end.h"
#include "host/common/interactive/host_keys.h"
#include "host/common/interactive/session_display.h"
#include "host/common/interactive/snapshot_keys.h"
#include "host/common/interactive/time_keys.h"
#include "host/common/interactive/travel_keys.h"
#include "host/common/runs/script.h"
#include "host/common/runs/session.h"
#include "host/common/time/pacer.h"
#include "host/common/time/tick_clock.h"
#include "pc/pc.h"
#include "src/frame/instance.h"

namespace host {

// How often a wait for a key repaints the screens.
inline constexpr auto kRepaintInterval = std::chrono::milliseconds(16);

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
    Arrows arrows = Arrows::tapped;
    // Called with every action given, from the run's first step on (a recording).
    std::function<void(std::uint32_t step, const InputAction&)> on_input{};
    // Called at each checkpoint with the machine's CRC-32 (a recording's checkpoints).
    std::function<void(std::uint32_t step, std::uint32_t machine_crc)> on_checkpoint{};
    // Said in the title; no snapshot loads while recording (the recording would not replay).
    bool recording = false;
    // The input comes from this recording.
    std::optional<Script> replay{};
    // Where the snapshot keys save and load; without one they are refused.
    SnapshotShelf* shelf = nullptr;
    // The past sessions the picker lists after the snapshots: one picked ends this session as
    // closing does, and take_picked_session() gives it.
    SessionShelf* sessions = nullptr;
    // Called as each run begins, with the snapshot it resumes (a recording starts anew).
    std::function<void(const std::optional<Snapshot>& resume)> on_run{};
    // What the session's history may keep (Session::Config).
    std::size_t history_budget_bytes = History::kDefaultBudgetBytes;
    // Called at every step the host takes, after its checkpoint and before its input.
    std::function<void(const pc::Pc&, const zorban::ProgramMemory&, std::uint32_t step)> on_step{};
    // The replay is a kept session resumed: it plays as fast as it can, its progress in the
    // strip, and at its end step the session is the user's, with its history.
    bool resuming = false;
    // A kept session offered at the start: its resume key then ends this session as closing
    // does, and resume_asked() is true.
    bool offers_resume = false;
  };

  // The run's memory is the same object for every run (each starts it afresh).
  SessionCore(Config config, FrontEnd& front_end, zorban::ProgramMemory& memory);

  // A run begins, from the snapshot if one is given; the message is shown to the user.
  void begin_run(std::optional<Snapshot> resume, std::string message);
  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override;
  std::uint32_t step() const { return session_->step(); }
  // The session's history (every session keeps one), for a clip of its last seconds.
  const History& history() const { return *session_->history(); }
  // Where a recording of the session so far ends: the last frame's step and machine CRC.
  std::pair<std::uint32_t, std::uint32_t> recording_end() const {
    return session_->frame_checkpoint();
  }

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
  void set_arrows(Arrows arrows) { arrows_ = arrows; }
  // While the picker is open, the pointer over its row of the snapshot `row` (none: off the
  // rows) chooses that one; a click there loads it.
  void picker_pointer(std::optional<std::size_t> row, bool clicked);
  bool picking() const { return snapshot_keys_.picking(); }
  // The front end lost the pointer (a touch became the browser's pan): every button goes up.
  void release_pointer();
  void lose_focus();
  // The front end has the focus (again), with these keys already down: they are no presses.
  // At the next poll point the machine lets go of what the person does not hold
  // (held_input.h), as after every travel and a snapshot loaded; a front end calls it
  // too when an overlay of its own closes.
  void gain_focus(const std::vector<int>& keys_down);
  void close();
  // The front end cannot be seen (a minimised window): the PC is held as when paused.
  void set_hidden(bool hidden) { hidden_ = hidden; }
  bool paused() const { return paused_; }
  bool closing() const { return closing_; }
  // After a program fault: holds, the fault shown in the title and the strip, until the user
  // ends the session (false), undoes to before the last press (true: the session goes on as
  // after undo_after_end), or loads a snapshot (throws LoadSnapshot).
  bool hold_after_fault(pc::Pc& pc, const std::string& report);
  bool faulted() const { return faulted_; }
  // After the program has ended (not by a fault), with the machine as it ended: a replay still
  // going must end where the recording did, with its machine.
  void check_replay_end(const pc::Pc& pc);
  bool replay_diverged() const { return replay_diverged_; }
  // The program ended inside the replay, not by the user's Escape or closing.
  bool ended_in_replay() const { return config_.replay && !replay_left_; }
  // After a resumed session's program ended inside its replay: holds on its last frame, the
  // message shown, until the user ends the session (false) or undoes its last press (true:
  // go_on_after_end runs the session on).
  bool hold_at_end(pc::Pc& pc, std::string message);
  bool resume_asked() const { return resume_asked_; }
  // The past session picked in the picker, to resume once this one has ended.
  std::optional<ResumableSession> take_picked_session() {
    return std::exchange(picked_session_, std::nullopt);
  }

  // The host's messages to its user.
  void tell(std::string message) { display_.tell(std::move(message)); }
  void warn(std::string message) { display_.warn(std::move(message)); }

  // A host key's action, from its key or from a front end's own control for it (the time's
  // actions pressed and let go at once).
  void run_host_key(HostAction action);
  // A front end's own control for one of the time's actions (time_keys.h), held down or let go.
  void time_control(HostAction action, bool down);
  // The timeline (time_keys.h) dragged with the pointer at `fraction` of its bar, and let go.
  void drag_timeline(double fraction);
  void let_go_of_timeline();
  // After the program has ended: an undo of its last press (the Escape, as a rule). True when
  // there was one: go_on_after_end then runs the session on from there.
  bool undo_after_end();

 private:
  bool held() const { return paused_ || hidden_; }
  // Nothing reaches the PC: it faulted, or the program's end is held on.
  bool stopped() const { return faulted_ || held_at_end_; }
  bool catching_up() const { return config_.replay && config_.resuming; }
  // While catching up, at most every kProgressInterval: the progress told and the screens
  // repainted; false between.
  bool show_progress();
  void hold_while_held();
  void give_ticks(pc::PollPoint point);
  void show_frame(Clock::time_point now);
  void pass_checkpoint();
  void replay_went_another_way(const std::string& message);
  void end_replay();
  void give(const InputAction& action);
  void give_keys(const std::vector<InputAction>& keys);
  // Holds the PC while `holds` is true and the session is not closing, taking the front end's
  // events; `work`, where given, is done between them, and says how long to wait for events
  // until it is done again (by default kHeldWake).
  void hold_pc_while(const std::function<bool()>& holds,
                     const std::function<std::chrono::milliseconds()>& work = {});
  void run_snapshot_key();
  SnapshotScene snapshot_scene() const;
  // A past session picked: it is kept for the host and this session closes.
  bool end_for_picked_session();
  void show_pointer_where_no_cursor_is();
  // The host actions that do something in this session, in the table's order.
  std::vector<HostAction> working_host_actions() const;
  // The title and the status strip, where they changed.
  void show_state();

  Config config_;
  FrontEnd& front_end_;
  zorban::ProgramMemory& memory_;
  // The PC of the poll point the core is at.
  pc::Pc* pc_ = nullptr;
  std::optional<Session> session_;
  KeyboardFeed keyboard_;
  Arrows arrows_;
  PointerFeed pointer_feed_;
  std::optional<DriverPoint> pointer_;
  bool pointer_hidden_ = false;
  Pacer pacer_;
  TickFeed ticks_;
  bool paused_ = false;
  bool hidden_ = false;
  bool closing_ = false;
  bool faulted_ = false;
  bool held_at_end_ = false;
  bool resume_asked_ = false;
  std::optional<ResumableSession> picked_session_;
  Clock::time_point progress_shown_{};
  bool replay_diverged_ = false;
  bool replay_left_ = false;  // the user's Escape, or closing, ended it
  std::string fault_report_;
  // At the next poll point the machine lets go of what the person does not hold.
  bool settle_held_ = false;
  std::vector<int> pad_keys_held_;
  std::vector<std::string> pad_names_;
  SessionDisplay display_;
  SnapshotKeys snapshot_keys_;
  TimeKeys time_keys_;
  TravelKeys travel_keys_;
};

}  // namespace host
