/*
 * Saves snapshots through the page and gives kept or freshly chosen ones back to the program. Two
 * one-shot flags steer it: one adds a download to the next save, the other makes choices() stand
 * aside so that newest() loads the chosen file. What bytes_of() and newest() hand out is noted in
 * given_, from which name_of() later finds a snapshot's name.
 */
#include "host/web/page_shelf.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "host/common/files/read_file.h"
#include "host/common/files/write_file.h"
#include "host/common/runs/snapshot_load.h"
#include "host/web/page.h"
#include "host/web/page_files.h"

namespace host::web {

namespace {

// A kept snapshot's number, from its name; those of no number go last.
unsigned long long number_of(const std::string& name) {
  // "snapshot-12.snap" gives 12; a name that does not match gives 0.
  unsigned long long number = 0;
  return std::sscanf(name.c_str(), "snapshot-%llu.snap", &number) == 1 ? number : 0;
}

}  // namespace

std::string PageShelf::save(const Snapshot& snapshot) {
  // The flag is cleared before the work, so a save that throws does not pass its download on to
  // the next one.
  bool download = download_next_;
  download_next_ = false;
  std::vector<std::uint8_t> bytes = encode_snapshot(snapshot);
  std::string name = keep_snapshot(bytes);
  if (download) download_bytes(bytes, "zorban-" + name);
  return name;
}

std::optional<std::vector<SnapshotChoice>> PageShelf::choices() {
  // The flag stays set here, because newest() still has to see it.
  if (chosen_next_) return std::nullopt;
  // The folder is emptied first, so files from an earlier listing are not offered again.
  std::filesystem::remove_all(kKeptFolder);
  std::filesystem::create_directories(kKeptFolder);
  std::vector<KeptFault> faults = write_kept_snapshots(kKeptFolder);
  std::vector<SnapshotChoice> choices = snapshot_choices(kKeptFolder);
  // Snapshots that could not be written have no file to judge, so they join the list already
  // marked damaged.
  for (KeptFault& fault : faults) {
    choices.push_back({.name = std::move(fault.name),
                       .verdict = SnapshotChoice::Verdict::damaged,
                       .damage = std::move(fault.fault)});
  }
  // Highest number first; entries that share a number, such as the unnumbered ones at 0, keep
  // their order.
  std::stable_sort(choices.begin(), choices.end(), [](const auto& a, const auto& b) {
    return number_of(a.name) > number_of(b.name);
  });
  return choices;
}

std::vector<std::uint8_t> PageShelf::bytes_of(const std::string& name) {
  std::string bytes;
  try {
    bytes =
        read_regular_file((std::filesystem::path(kKeptFolder) / name).string(), kMostSnapshotBytes);
  } catch (const ReadFileError& e) {
    // Rethrown as SnapshotError, so a file that cannot be read fails the same way as a bad
    // snapshot.
    throw SnapshotError(e.what());
  }
  std::vector<std::uint8_t> snapshot(bytes.begin(), bytes.end());
  // A loadable one may be the one a run resumes from, for name_of.
  try {
    Snapshot decoded = decode_snapshot(snapshot);
    given_.push_back({decoded.step, decoded.machine_crc, name});
  } catch (const SnapshotError&) {
    // The picker's judging says what is wrong with it.
  }
  return snapshot;
}

std::optional<NamedSnapshot> PageShelf::newest(const std::string& directory) {
  if (!chosen_next_) return std::nullopt;
  chosen_next_ = false;
  std::string name = chosen_file_name();
  try {
    NamedSnapshot loaded{load_snapshot(kChosenSnapshot, directory), name};
    given_.push_back({loaded.snapshot.step, loaded.snapshot.machine_crc, name});
    return loaded;
  } catch (const SnapshotError& e) {
    // The message would name the fixed path the page wrote to; the user knows the file by its own
    // name.
    throw SnapshotError(named_as(e.what(), kChosenSnapshot, name));
  }
}

std::string PageShelf::name_of(const Snapshot& snapshot) const {
  // Searched from the back, so of several entries with the same step and CRC the latest gives the
  // name.
  auto given = std::find_if(given_.rbegin(), given_.rend(), [&](const Given& g) {
    return g.step == snapshot.step && g.machine_crc == snapshot.machine_crc;
  });
  return given == given_.rend() ? "" : given->name;
}

}  // namespace host::web
