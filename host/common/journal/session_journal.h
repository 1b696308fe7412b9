#pragma once
// The journal of a session a user sits at: a recording (recording.h) of each run, written as
// it goes to a new file of the journal folder (journal_folder.h), with the snapshot the run
// started from kept beside it. What is written goes to the system at every action, every
// checkpoint, and at a step's checkpoint written at least every kMarkInterval, so a process
// killed at any moment leaves its journal whole up to its last second. The end writes
//   # ended: escape | closed | fault | snapshot loaded
// then the recording's end lines; a journal without them was killed. A journal that cannot be
// written is said once, through `warn`, and the session goes on without it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/common/input/input_action.h"
#include "host/common/runs/recording.h"
#include "host/common/snapshots/snapshot.h"
#include "host/common/time/clock.h"
#include "pc/pc.h"
#include "src/frame/instance.h"

namespace host {

inline constexpr auto kMarkInterval = std::chrono::seconds(1);

class SessionJournal {
 public:
  SessionJournal(std::string folder, std::function<void(std::string)> warn);
  ~SessionJournal();
  SessionJournal(const SessionJournal&) = delete;
  SessionJournal& operator=(const SessionJournal&) = delete;

  // A run begins, from the snapshot it resumes: the run before (a snapshot was loaded) ends,
  // and a new journal begins; the oldest are dropped past kKeptSessions or kKeptSessionBytes.
  void begin(const std::optional<Snapshot>& resume);
  void record(std::uint32_t step, const InputAction& action);
  void checkpoint(std::uint32_t step, std::uint32_t machine_crc);
  // At every step the host takes, after its checkpoint, before its input.
  void at_step(const pc::Pc& pc, const zorban::ProgramMemory& memory, std::uint32_t step);
  // The session ended: `ending` as the journal names it, then the recording's end.
  void end(std::string_view ending, std::uint32_t end_step, std::optional<std::uint32_t> end_crc);
  // The journal being written; empty when none is.
  const std::string& path() const { return path_; }

 private:
  void flush();
  void close();
  // Runs `write`; when it throws DumpError the journal is given up.
  void guarded(const std::function<void()>& write);

  std::string folder_;
  std::function<void(std::string)> warn_;
  std::string path_;
  int fd_ = -1;
  std::string pending_;
  std::optional<RecordingWriter> writer_;
  std::uint32_t last_step_ = 0;
  Clock::time_point last_flush_{};
  bool warned_ = false;
};

}  // namespace host
