#pragma once
// Where a host keeps its past sessions (journal/), offered in the snapshot picker after the
// snapshots: each judged by its journal as a resume reads it (a journal of another build, or
// one damaged, refused with the reason), keeping nothing of it but its row; the one chosen is
// read again to resume. The window's is its journal folder (journal_folder.h).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/common/journal/journal_folder.h"
#include "host/common/journal/resumable_session.h"
#include "host/common/runs/snapshot_choices.h"
#include "host/common/screens/pixel_format.h"

namespace host {

class SessionShelf {
 public:
  virtual ~SessionShelf() = default;
  // The kept sessions, newest first, not yet judged, the one being written left out.
  virtual std::vector<SnapshotChoice> choices() = 0;
  // Judges one as resumed in a PC of `dos_directory`, with the picture of its last frame.
  virtual void judge(SnapshotChoice& choice, const std::string& dos_directory,
                     PixelFormat format) = 0;
  // The one chosen, read again; throws JournalError.
  virtual ResumableSession read(const SnapshotChoice& choice, const std::string& dos_directory) = 0;
};

// Marks the choice by the session `read` gives: loadable, how it ended, the step it resumes to
// and the thumbnail `picture` gives of it; or, when `read` throws JournalError, refused with
// the reason, without the journal's name.
void judge_session(
    SnapshotChoice& choice, const std::function<ResumableSession()>& read,
    const std::function<std::vector<std::uint32_t>(const ResumableSession&)>& picture);

// The picker's choice for a kept session, named by its journal.
SnapshotChoice session_choice(const KeptSession& kept);
// Where in `listed` the session the choice names is; throws JournalError when it is not there.
std::size_t listed_session(const std::vector<KeptSession>& listed, const SnapshotChoice& choice);

class JournalFolderShelf : public SessionShelf {
 public:
  // `current` names the journal being written, empty when none is.
  JournalFolderShelf(std::string folder, std::function<std::string()> current);

  std::vector<SnapshotChoice> choices() override;
  void judge(SnapshotChoice& choice, const std::string& dos_directory, PixelFormat format) override;
  ResumableSession read(const SnapshotChoice& choice, const std::string& dos_directory) override;

 private:
  std::string folder_;
  std::function<std::string()> current_;
  std::vector<KeptSession> listed_;
};

}  // namespace host
