#pragma once
// Where a host keeps its user's snapshots: each saved under a name of its own, all of them
// offered to choose from, or the newest read back. The window's shelf is the user's snapshot
// folder (snapshot_folder.h).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/common/runs/snapshot_choices.h"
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
  // Where the shelf is, for the user.
  virtual std::string place() const = 0;
  // What the load key loads from: all the shelf's snapshots to choose from, for the host's
  // picker, or else the newest alone (the page's, when the user has just chosen a file);
  // whichever does not serve gives none.
  // Every snapshot, newest first, not yet judged (snapshot_choices.h): a picker reads and
  // judges them one at a time with bytes_of, and reads the one chosen again to load it.
  virtual std::optional<std::vector<SnapshotChoice>> choices() { return std::nullopt; }
  // The bytes of the snapshot of that name, of at most kMostSnapshotBytes; throws SnapshotError
  // saying what is wrong (the caller names it). Only a shelf that offers choices is asked.
  virtual std::vector<std::uint8_t> bytes_of(const std::string& name);
  // The newest snapshot, read whole with a trial load in `directory`; none when the shelf is
  // empty. Throws SnapshotError for one that cannot serve.
  virtual std::optional<NamedSnapshot> newest(const std::string&) { return std::nullopt; }
};

// The user's snapshot folder, found by the XDG rule from the environment.
class SnapshotFolderShelf : public SnapshotShelf {
 public:
  std::string save(const Snapshot& snapshot) override;
  std::string place() const override;
  std::optional<std::vector<SnapshotChoice>> choices() override;
  std::vector<std::uint8_t> bytes_of(const std::string& name) override;
};

}  // namespace host
