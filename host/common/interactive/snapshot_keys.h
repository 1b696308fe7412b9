#pragma once
// The snapshot keys of a session, carried out at the poll point after their press, before its
// input: a save puts the session's snapshot on the shelf; a load reads the newest whole and
// then throws LoadSnapshot, so the run ends and the run loop (run_loop.h) starts one from it
// (a refused file leaves the session as it was). Where the shelf offers its snapshots to
// choose from, the load opens the front end's picker (snapshot_picker.h) instead, for the
// core to hold the PC while it is open, judging its files one at a time meanwhile (judge_next):
// Up and Down choose, Enter or a click loads the chosen one, Escape closes it without loading;
// the one picked is read again and loads at the next poll point (a file spoilt meanwhile is
// refused, and the session goes on). Past sessions (session_shelf.h) are listed after the
// snapshots; one picked is read again there, and taken by the core (take_picked_session) to end
// this session and resume it.

#include <optional>
#include <string>
#include <vector>

#include "host/common/interactive/front_end.h"
#include "host/common/interactive/host_keys.h"
#include "host/common/interactive/session_display.h"
#include "host/common/interactive/session_shelf.h"
#include "host/common/interactive/snapshot_picker.h"
#include "host/common/interactive/snapshot_shelf.h"
#include "host/common/runs/session.h"
#include "pc/pc.h"
#include "src/frame/instance.h"

namespace host {

// Thrown from a poll point to start a new run from the snapshot; fallback is the session as
// it was, for when the snapshot does not resume (none after a program fault).
struct LoadSnapshot {
  Snapshot snapshot;
  std::string name;
  std::optional<Snapshot> fallback;
};

// The session a snapshot key acts on, at its poll point.
struct SnapshotScene {
  const Session& session;
  const pc::Pc& pc;
  const zorban::ProgramMemory& memory;
  bool faulted = false;
};

class SnapshotKeys {
 public:
  // Without a shelf the keys are refused; no snapshot loads while recording. Without a session
  // shelf the picker lists snapshots only.
  SnapshotKeys(SnapshotShelf* shelf, SessionShelf* sessions, bool recording, FrontEnd& front_end,
               SessionDisplay& display);

  // A save or a load key, for the next poll point.
  void press(HostAction action) { pressed_ = action; }
  bool pressed() const { return pressed_.has_value(); }
  // A new run begins: nothing pressed or picked is left.
  void reset();
  // At the poll point: the key pressed since the last, or the one picked there. May open the
  // picker, or throw LoadSnapshot.
  void run(const SnapshotScene& scene);
  // After a picker opened at a fault: the one picked loads at once, as no poll point follows.
  void load_picked_now(const SnapshotScene& scene);

  bool picking() const { return picker_.has_value(); }
  // Judges the open picker's next file; false when there is none left to judge.
  bool judge_next(const std::string& dos_directory);
  void picker_key(int usage);
  void picker_pointer(std::optional<std::size_t> row, bool clicked);
  // The session closes: the picker goes, and nothing picked loads.
  void drop_picker();
  // The past session picked and read, to resume; none when none was.
  std::optional<ResumableSession> take_picked_session();
  // The steps of the snapshots saved since the run began, for the timeline.
  const std::vector<std::uint32_t>& saved_at() const { return saved_at_; }

 private:
  void save(const SnapshotScene& scene);
  void load(const SnapshotScene& scene);
  void pick(std::vector<SnapshotChoice> choices);
  // Reads the one picked again and loads it, or says why it cannot.
  void load_picked(const SnapshotScene& scene);
  // Throws LoadSnapshot, with the session as it is to fall back to.
  [[noreturn]] void end_run_for(const SnapshotScene& scene, Snapshot snapshot, std::string name);
  void close_picker();

  SnapshotShelf* shelf_;
  SessionShelf* sessions_;
  bool recording_;
  FrontEnd& front_end_;
  SessionDisplay& display_;
  std::optional<HostAction> pressed_;
  std::optional<SnapshotPicker> picker_;
  std::optional<SnapshotChoice> picked_;
  std::optional<ResumableSession> picked_session_;
  std::vector<std::uint32_t> saved_at_;
};

}  // namespace host
