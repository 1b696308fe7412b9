#pragma once
// The user's folder of snapshots, $XDG_DATA_HOME/zorban/snapshots (by default
// ~/.local/share/zorban/snapshots), holding snapshot-0001.snap, snapshot-0002.snap, ... A save
// takes the number after the highest there (past 9999 too, never wrapping, never over a name
// that is taken); the files are listed by their numbers as they are named there
// (snapshot-1.snap as itself). Other files are left alone.

#include <optional>
#include <string>
#include <vector>

namespace host {

// Empty when neither variable names a folder.
std::string snapshot_folder(const char* xdg_data_home, const char* home);

// The file the next save writes; throws DumpError when no number is left.
std::string next_snapshot_file(const std::string& folder);

// Every snapshot file there, the highest number first.
std::vector<std::string> snapshot_files_newest_first(const std::string& folder);

}  // namespace host
