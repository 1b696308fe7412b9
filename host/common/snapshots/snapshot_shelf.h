#pragma once
// Where a host keeps its user's snapshots: each saved under a name of its own, the newest read
// back. The window's shelf is the user's snapshot folder (snapshot_folder.h).

#include <optional>
#include <string>

#include "host/common/snapshots/snapshot.h"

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
  // The newest snapshot, read whole with a trial load in the DOS folder `directory`; none when
  // the shelf is empty. Throws SnapshotError for one that cannot serve.
  virtual std::optional<NamedSnapshot> newest(const std::string& directory) = 0;
  // Where the shelf is, for the user.
  virtual std::string place() const = 0;
};

// The user's snapshot folder, found by the XDG rule from the environment.
class SnapshotFolderShelf : public SnapshotShelf {
 public:
  std::string save(const Snapshot& snapshot) override;
  std::optional<NamedSnapshot> newest(const std::string& directory) override;
  std::string place() const override;
};

}  // namespace host
