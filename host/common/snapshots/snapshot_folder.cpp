/*
 * Gives snapshot files their numbered names and reads the numbers back from the folder. Listing
 * the files and choosing the next name both start from the same scan, which keeps regular files
 * whose whole name fits the pattern. Order comes from the parsed number, so the files' times play
 * no part. No counter is kept between calls, and choosing a name creates nothing.
 */
#include "host/common/snapshots/snapshot_folder.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "host/common/files/user_folder.h"
#include "host/common/files/write_file.h"

namespace host {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPrefix = "snapshot-";
constexpr std::string_view kSuffix = ".snap";

// The number of a snapshot file's name: digits only between the prefix and the suffix.
std::optional<std::uint64_t> number_of(const std::string& name) {
  // The name must be longer than both parts together, 9 + 5 = 14 characters, so at least one is
  // left for the number.
  if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
      !name.ends_with(kSuffix)) {
    return std::nullopt;
  }
  const char* first = name.data() + kPrefix.size();
  const char* last = name.data() + name.size() - kSuffix.size();
  std::uint64_t number = 0;
  auto [end, error] = std::from_chars(first, last, number);
  // Parsing stops at the first character that is no digit, so "12a" ends short of `last` and is
  // refused; a number too large for 64 bits sets the error.
  if (error != std::errc() || end != last) return std::nullopt;
  return number;
}

struct Numbered {
  std::uint64_t number;
  std::string path;
};

// The snapshot files there, as they are named, in no order.
std::vector<Numbered> numbered_files(const std::string& folder) {
  std::vector<Numbered> found;
  std::error_code ec;
  // A folder that cannot be opened sets `ec` and yields no entries, so it counts as empty.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    std::optional<std::uint64_t> n = number_of(entry.path().filename());
    if (n) found.push_back({*n, entry.path().string()});
  }
  return found;
}

// The snapshot file of the highest number, as it is named there.
std::optional<Numbered> highest(const std::string& folder) {
  std::vector<Numbered> found = numbered_files(folder);
  auto last =
      std::max_element(found.begin(), found.end(),
                       [](const Numbered& a, const Numbered& b) { return a.number < b.number; });
  if (last == found.end()) return std::nullopt;
  return *last;
}

std::string file_of(const std::string& folder, std::uint64_t number) {
  char name[40];
  // Four digits at least: 7 gives snapshot-0007.snap and 12345 gives snapshot-12345.snap. The
  // longest number has 20 digits, 34 characters in all, which fits `name`.
  std::snprintf(name, sizeof name, "snapshot-%04llu.snap", static_cast<unsigned long long>(number));
  return (fs::path(folder) / name).string();
}

}  // namespace

std::string snapshot_folder(const char* xdg_data_home, const char* home) {
  std::string data = user_folder(xdg_data_home, home, ".local/share");
  return data.empty() ? data : data + "/zorban/snapshots";
}

std::string next_snapshot_file(const std::string& folder) {
  std::optional<Numbered> last = highest(folder);
  std::uint64_t number = last ? last->number : 0;
  // A name taken by anything (a folder, a link) is never written over: the number goes on.
  for (;;) {
    // Tested before the increment, which would wrap to 0 here.
    if (number == std::numeric_limits<std::uint64_t>::max()) {
      throw DumpError("no snapshot number after " + std::to_string(number) + " in " + folder);
    }
    std::string file = file_of(folder, ++number);
    std::error_code ec;
    // The status is that of a link itself, so a link to nothing also counts as taken. With 7 the
    // highest file and a folder named snapshot-0008.snap, the result is snapshot-0009.snap.
    if (!fs::exists(fs::symlink_status(file, ec))) return file;
  }
}

std::vector<std::string> snapshot_files_newest_first(const std::string& folder) {
  std::vector<Numbered> found = numbered_files(folder);
  std::sort(found.begin(), found.end(),
            [](const Numbered& a, const Numbered& b) { return a.number > b.number; });
  std::vector<std::string> files;
  for (Numbered& f : found) files.push_back(std::move(f.path));
  return files;
}

}  // namespace host
