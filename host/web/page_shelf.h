#pragma once
// The page's snapshots, kept by the page's script in the browser's own storage (IndexedDB), so
// they last across reloads. Ctrl+F3 offers them all to choose from, written into kKeptFolder of
// the program's file system, where the picker reads and judges them as the window's folder's
// (snapshot_choices.h) and they stay until it opens again; a file the user has just chosen
// with the page's "Load snapshot" control loads at once instead. A save the "Save snapshot" button
// asked for is also downloaded as a .snap file.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/common/interactive/snapshot_shelf.h"

namespace host::web {

// Where the page puts a file the user chose to load, and the kept ones offered to choose from.
inline constexpr const char* kChosenSnapshot = "/chosen.snap";
inline constexpr const char* kKeptFolder = "/kept";

class PageShelf : public SnapshotShelf {
 public:
  std::string save(const Snapshot& snapshot) override;
  std::optional<std::vector<SnapshotChoice>> choices() override;
  std::vector<std::uint8_t> bytes_of(const std::string& name) override;
  std::optional<NamedSnapshot> newest(const std::string& directory) override;
  std::string place() const override { return "this page's storage in the browser"; }

  void download_next_save() { download_next_ = true; }
  void load_chosen_file_next() { chosen_next_ = true; }
  // The name of a snapshot the shelf gave (chosen or loaded), for a recording's start; empty
  // for another.
  std::string name_of(const Snapshot& snapshot) const;

 private:
  struct Given {
    std::uint32_t step;
    std::uint32_t machine_crc;
    std::string name;
  };
  bool download_next_ = false;
  bool chosen_next_ = false;
  std::vector<Given> given_;
};

}  // namespace host::web
