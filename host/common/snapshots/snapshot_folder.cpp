#include "host/common/snapshots/snapshot_folder.h"

#include <charconv>
#include <cstdio>
#include <filesystem>

#include "host/common/files/user_folder.h"

namespace host {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "snapshot-";
constexpr std::string_view kSuffix = ".snap";

// The number of a snapshot file's name, or 0 for any other name.
unsigned number_of(const std::string& name) {
  if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
      !name.ends_with(kSuffix)) {
    return 0;
  }
  const char* first = name.data() + kPrefix.size();
  const char* last = name.data() + name.size() - kSuffix.size();
  unsigned number = 0;
  auto [end, error] = std::from_chars(first, last, number);
  return error == std::errc() && end == last ? number : 0;
}

unsigned highest_number(const std::string& folder) {
  unsigned highest = 0;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (entry.is_regular_file(ec)) highest = std::max(highest, number_of(entry.path().filename()));
  }
  return highest;
}

std::string file_of(const std::string& folder, unsigned number) {
  char name[32];
  std::snprintf(name, sizeof name, "snapshot-%04u.snap", number);
  return (fs::path(folder) / name).string();
}

}  // namespace

std::string snapshot_folder(const char* xdg_data_home, const char* home) {
  std::string data = user_folder(xdg_data_home, home, ".local/share");
  return data.empty() ? data : data + "/zorban/snapshots";
}

std::string next_snapshot_file(const std::string& folder) {
  return file_of(folder, highest_number(folder) + 1);
}

std::optional<std::string> newest_snapshot_file(const std::string& folder) {
  unsigned highest = highest_number(folder);
  if (highest == 0) return std::nullopt;
  return file_of(folder, highest);
}

}  // namespace host
