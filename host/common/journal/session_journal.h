#pragma once
// The journal of a session a user sits at: a recording (recording.h) of each run, written as
// it goes to a new journal of its store (the window's: a file of the journal folder,
// journal_folder.h), with the snapshot the run started from kept beside it. What is written
// goes to the system at every action, every
// checkpoint, and at a step's checkpoint written at least every kMarkInterval, so a process
// killed at any moment leaves its journal whole up to its last second. The end writes
//   # ended: escape | closed | fault | snapshot loaded
// then the recording's end lines; a journal without them was killed. A journal that cannot be
// written is said once, through `warn`, and the session goes on without it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/common/input/input_action.h"
#include "host/common/runs/recording.h"
#include "host/common/snapshots/snapshot.h"
#include "host/common/time/clock.h"
#include "pc/pc.h"
#include "src/frame/instance.h"

namespace host {

inline constexpr auto kMarkInterval = std::chrono::seconds(1);
// How often the picture of a journal's last frame is kept.
inline constexpr auto kThumbnailInterval = std::chrono::seconds(5);

// Where the journals go; each function throws DumpError (write_file.h) when it cannot.
class JournalStore {
 public:
  virtual ~JournalStore() = default;
  // A new journal, with the snapshot it starts from kept beside it: that snapshot's name for
  // the recording's start (empty for a fresh start).
  virtual std::string begin(const std::optional<Snapshot>& resume) = 0;
  // Appended to the journal and handed to the system.
  virtual void write(const std::string& text) = 0;
  // The journal is done with (also after a write failed).
  virtual void close() = 0;
  // The picture of the journal's last frame (kThumbnail pixels in kRgbaBytes), put in place of
  // the one kept before. The page keeps its picture in its own record (page_journal.h).
  virtual void keep_thumbnail(const std::vector<std::uint32_t>&) {}
  // The journal being written, to be left out of the sessions offered; empty when none is.
  virtual std::string current() const { return ""; }
};

// The window's: a file of the journal folder a journal, the oldest dropped past kKeptSessions
// or kKeptSessionBytes; none when the folder is empty (no folder for kept sessions).
std::unique_ptr<JournalStore> folder_journal_store(std::string folder);

class SessionJournal {
 public:
  // Without a store nothing is kept.
  SessionJournal(std::unique_ptr<JournalStore> store, std::function<void(std::string)> warn);
  ~SessionJournal();
  SessionJournal(const SessionJournal&) = delete;
  SessionJournal& operator=(const SessionJournal&) = delete;

  // A run begins, from the snapshot it resumes: the run before (a snapshot was loaded) ends,
  // and a new journal begins.
  void begin(const std::optional<Snapshot>& resume);
  void record(std::uint32_t step, const InputAction& action);
  void checkpoint(std::uint32_t step, std::uint32_t machine_crc);
  // At every step the host takes, after its checkpoint, before its input.
  void at_step(const pc::Pc& pc, const zorban::ProgramMemory& memory, std::uint32_t step);
  // The game screen on show kept as the picture of the journal's last frame.
  void keep_thumbnail(const pc::Pc& pc);
  // The journal being written (JournalStore::current).
  std::string current() const;
  // The session ended: `ending` as the journal names it, then the recording's end.
  void end(std::string_view ending, std::uint32_t end_step, std::optional<std::uint32_t> end_crc);

 private:
  void flush();
  void close();
  // Runs `write`; when it throws DumpError the journal is given up.
  void guarded(const std::function<void()>& write);

  std::unique_ptr<JournalStore> store_;
  std::function<void(std::string)> warn_;
  std::string pending_;
  std::optional<RecordingWriter> writer_;
  std::uint32_t last_step_ = 0;
  Clock::time_point last_flush_{};
  bool warned_ = false;
};

}  // namespace host
