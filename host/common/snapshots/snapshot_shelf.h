#pragma once
// Where a host keeps its user's snapshots: each saved under a name of its own, all of them
// offered to choose from, or the newest read back. The window's shelf is the user's snapshot
// folder (snapshot_folder.h).

#include <optional>
#include <string>
#include <vector>

#include "host/common/snapshots/snapshot.h"
#include "host/common/snapshots/snapshot_choices.h"

namespace host {

struct NamedSnapshot {
  Snapshot snapshot;
  std::string name;
};

class SnapshotShelf {
 public:
  virtual ~SnapshotShelf() = default;
  // Saves the snapshot and returns its name; throws DumpError when it cannot.
  virtual std::string save(const Snapshot& snapshot) = 0;
  // Where the shelf is, for the user.
  virtual std::string place() const = 0;
  // What the load key loads from: all the shelf's snapshots to choose from, for the host's
  // picker, or else the newest alone (the page's, when the user has just chosen a file);
  // whichever does not serve gives none.
  // Every snapshot, newest first, each with a trial load in the DOS folder `directory`
  // (snapshot_choices.h).
  virtual std::optional<std::vector<SnapshotChoice>> choices(const std::string&) {
    return std::nullopt;
  }
  // The newest snapshot, read whole with a trial load in `directory`; none when the shelf is
  // empty. Throws SnapshotError for one that cannot serve.
  virtual std::optional<NamedSnapshot> newest(const std::string&) { return std::nullopt; }
};

// The user's snapshot folder, found by the XDG rule from the environment.
class SnapshotFolderShelf : public SnapshotShelf {
 public:
  std::string save(const Snapshot& snapshot) override;
  std::string place() const override;
  std::optional<std::vector<SnapshotChoice>> choices(const std::string& directory) override;
};

}  // namespace host
