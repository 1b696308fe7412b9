#pragma once
// A kept session read back to be resumed: its journal (session_journal.h) is untrusted input,
// read and checked as a recording is (script.h, recording.h), with its checkpoints compared as
// it replays. A last line cut short or damaged (the process was killed as it wrote) is left
// out with a note; anything else wrong, or a journal of another build or another version of
// the code, is refused with the reason.

#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

#include "host/common/journal/journal_folder.h"
#include "host/common/runs/script.h"
#include "host/common/snapshots/snapshot.h"

namespace host {

struct JournalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct ResumableSession {
  KeptSession kept;
  std::optional<Snapshot> start;  // none: a fresh start
  // The journal's input, its end step where it ends: its end line, else the last step written
  // (a killed session's).
  Script script;
  // How it ended, as its `# ended:` line says (empty: it was killed), and as a person reads it:
  // "Escape", "closed", "a fault", "a snapshot loaded" or "killed".
  std::string ended;
  std::string ending;
  // Whether the program ended (inside the step before the end step) when it was written.
  bool program_ended = false;
  std::optional<std::string> note;  // the damaged last line left out
};

// Throws JournalError naming the file; the kept snapshot is loaded into a PC of
// `dos_directory` and checked (snapshot_load.h).
ResumableSession read_kept_session(const KeptSession& kept, const std::string& dos_directory);

// "Sun 3 Jan 15:42, 4 min 10 s": when the session started and how long it went on.
std::string session_when(const KeptSession& kept);

// The newest session kept in the folder, read; none when there is none. Throws JournalError.
std::optional<ResumableSession> last_kept_session(const std::string& folder,
                                                  const std::string& dos_directory);

}  // namespace host
