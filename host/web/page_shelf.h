#pragma once
// The page's snapshots, kept by the page's script in the browser's own storage (IndexedDB), so
// they last across reloads; the newest is the one Ctrl+F3 loads, unless the user has just
// chosen a file with the page's "Load snapshot" control. A save the "Save snapshot" button
// asked for is also downloaded as a .snap file.

#include <optional>
#include <string>

#include "host/common/interactive/snapshot_shelf.h"

namespace host::web {

// Where the page puts a file the user chose to load, and the newest kept one to load.
inline constexpr const char* kChosenSnapshot = "/chosen.snap";
inline constexpr const char* kNewestSnapshot = "/newest.snap";

class PageShelf : public SnapshotShelf {
 public:
  std::string save(const Snapshot& snapshot) override;
  std::optional<NamedSnapshot> newest(const std::string& directory) override;
  std::string place() const override { return "this page's storage in the browser"; }

  void download_next_save() { download_next_ = true; }
  void load_chosen_file_next() { chosen_next_ = true; }
  // The name of the snapshot loaded last, for a recording's start.
  const std::string& loaded_name() const { return loaded_name_; }

 private:
  bool download_next_ = false;
  bool chosen_next_ = false;
  std::string loaded_name_;
};

}  // namespace host::web
