#pragma once
// The window's kept sessions, $XDG_STATE_HOME/zorban/sessions (by default
// ~/.local/state/zorban/sessions): a journal a session, session-YYYYMMDD-HHMMSS.journal by the
// local time it started (-2, -3... after the time when that second is taken), and the snapshot
// it started from beside it, under the same name ending in .snap, and the picture of its last
// frame ending in .thumb. Only regular files of those names are the folder's; anything else
// there is left alone.

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

namespace host {

inline constexpr std::size_t kKeptSessions = 20;
inline constexpr std::uintmax_t kKeptSessionBytes = 200u * 1024 * 1024;

// Empty when neither variable names a folder.
std::string journal_folder(const char* xdg_state_home, const char* home);

struct KeptSession {
  std::string journal;
  std::string snapshot;     // empty: a fresh start
  std::string thumbnail;    // empty: none kept
  std::time_t started = 0;  // by its name
  std::time_t last_write = 0;
  std::uintmax_t bytes = 0;  // the journal's, its snapshot's and its thumbnail's
};

// Every kept session there, the newest first; none when the folder is missing.
std::vector<KeptSession> kept_sessions_newest_first(const std::string& folder);

// The journal's name for a session started at `now`, not taken there (the folder is made when
// missing); throws DumpError (write_file.h) when the folder cannot be made.
std::string new_journal_path(const std::string& folder, std::time_t now);
// The snapshot kept beside a journal.
std::string kept_snapshot_path(const std::string& journal);
// The picture of its last frame kept beside a journal.
std::string kept_thumbnail_path(const std::string& journal);

// Drops the oldest sessions (journal, snapshot and thumbnail) until no more than `most` are left
// and they take no more than `most_bytes`; the newest is always left.
void drop_oldest_sessions(const std::string& folder, std::size_t most, std::uintmax_t most_bytes);

}  // namespace host
