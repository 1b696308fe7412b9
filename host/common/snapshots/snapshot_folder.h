#pragma once
// The user's folder of snapshots, $XDG_DATA_HOME/zorban/snapshots (by default
// ~/.local/share/zorban/snapshots), holding snapshot-0001.snap, snapshot-0002.snap, ... A save
// takes the number after the highest there; a load takes the highest. Other files are left
// alone.

#include <optional>
#include <string>

namespace host {

// Empty when neither variable names a folder.
std::string snapshot_folder(const char* xdg_data_home, const char* home);

// The file the next save writes.
std::string next_snapshot_file(const std::string& folder);

// The newest snapshot file, or none.
std::optional<std::string> newest_snapshot_file(const std::string& folder);

}  // namespace host
