/*
 * Keeps snapshots as files in one per-user folder, its path worked out afresh from the environment
 * on each call. save writes a new file and returns its bare name; choices lists the folder, and
 * bytes_of joins such a name to the folder again to read it.
 */
#include "host/common/interactive/snapshot_shelf.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "host/common/files/read_file.h"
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
  // With the error_code a failure comes back as a value, so it leaves here as the DumpError the
  // interface promises.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) throw DumpError(folder + ": " + ec.message());
  std::string file = next_snapshot_file(folder);
  std::vector<std::uint8_t> bytes = encode_snapshot(snapshot);
  write_file(file, std::string(bytes.begin(), bytes.end()));
  return std::filesystem::path(file).filename().string();
}

std::vector<std::uint8_t> SnapshotShelf::bytes_of(const std::string&) {
  throw std::logic_error("a choice's bytes from a shelf that offers none");
}

std::optional<std::vector<SnapshotChoice>> SnapshotFolderShelf::choices() {
  std::string folder = user_snapshot_folder();
  // An empty list, not nullopt: this shelf does offer choices, there are just none.
  if (folder.empty()) return std::vector<SnapshotChoice>{};
  return snapshot_choices(folder);
}

std::vector<std::uint8_t> SnapshotFolderShelf::bytes_of(const std::string& name) {
  std::string file = (std::filesystem::path(user_snapshot_folder()) / name).string();
  try {
    std::string bytes = read_regular_file(file, kMostSnapshotBytes);
    return {bytes.begin(), bytes.end()};
  } catch (const ReadFileError& e) {
    // Callers of bytes_of are promised SnapshotError, so the reader's own exception is turned into
    // one.
    throw SnapshotError(e.what());
  }
}

std::string SnapshotFolderShelf::place() const {
  return user_snapshot_folder();
}

}  // namespace host
