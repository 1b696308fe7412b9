#include "host/common/interactive/snapshot_shelf.h"

#include <cstdlib>
#include <filesystem>

#include "host/common/files/write_file.h"
#include "host/common/snapshots/snapshot_folder.h"

namespace host {

namespace {

std::string user_snapshot_folder() {
  return snapshot_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

}  // namespace

std::string SnapshotFolderShelf::save(const Snapshot& snapshot) {
  std::string folder = user_snapshot_folder();
  if (folder.empty()) throw DumpError("no data folder (HOME is not set)");
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw DumpError(folder + ": " + ec.message());
  std::string file = next_snapshot_file(folder);
  std::vector<std::uint8_t> bytes = encode_snapshot(snapshot);
  write_file(file, std::string(bytes.begin(), bytes.end()));
  return std::filesystem::path(file).filename().string();
}

std::optional<std::vector<SnapshotChoice>> SnapshotFolderShelf::choices(
    const std::string& directory) {
  std::string folder = user_snapshot_folder();
  if (folder.empty()) return std::vector<SnapshotChoice>{};
  return snapshot_choices(folder, directory, kArgb8888);
}

std::string SnapshotFolderShelf::place() const {
  return user_snapshot_folder();
}

}  // namespace host
