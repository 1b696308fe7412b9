#include "host/common/snapshots/snapshot_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "host/common/files/write_file.h"
#include "tests/temp_dir.h"

namespace host {
namespace {

using Files = std::vector<std::string>;

TEST(SnapshotFolder, FollowsTheDataHome) {
  EXPECT_EQ(snapshot_folder("/data", "/home/u"), "/data/zorban/snapshots");
  EXPECT_EQ(snapshot_folder(nullptr, "/home/u"), "/home/u/.local/share/zorban/snapshots");
  EXPECT_EQ(snapshot_folder(nullptr, nullptr), "");
}

TEST(SnapshotFolder, SavesAfterTheHighestNumberAndListsNewestFirst) {
  testing_support::TempDir dir;
  std::string folder = dir.path().string();
  EXPECT_EQ(snapshot_files_newest_first(folder), Files{});
  EXPECT_EQ(next_snapshot_file(folder), folder + "/snapshot-0001.snap");
  for (const char* name : {"snapshot-0002.snap", "snapshot-0010.snap", "snapshot-0099.snap.tmp",
                           "snapshot-x.snap", "notes.txt", "snapshot-.snap"}) {
    std::ofstream(dir.path() / name) << "x";
  }
  std::filesystem::create_directory(dir.path() / "snapshot-0500.snap");
  EXPECT_EQ(snapshot_files_newest_first(folder),
            (Files{folder + "/snapshot-0010.snap", folder + "/snapshot-0002.snap"}));
  EXPECT_EQ(next_snapshot_file(folder), folder + "/snapshot-0011.snap");
  EXPECT_EQ(snapshot_files_newest_first(folder + "/missing"), Files{});
}

// Names are read exactly: a file is listed by its own name, numbers go past 9999, and a
// save never writes over a name that is taken nor wraps round to a low number.
TEST(SnapshotFolder, NamesAreReadExactlyAndNumbersNeverWrap) {
  testing_support::TempDir dir;
  std::string folder = dir.path().string();
  auto make = [&](const char* name) { std::ofstream(dir.path() / name) << "x"; };
  make("snapshot-1.snap");
  EXPECT_EQ(snapshot_files_newest_first(folder), Files{folder + "/snapshot-1.snap"});
  EXPECT_EQ(next_snapshot_file(folder), folder + "/snapshot-0002.snap");
  for (const char* name : {"snapshot-+7.snap", "snapshot- 8.snap", "snapshot-9 .snap"}) make(name);
  EXPECT_EQ(snapshot_files_newest_first(folder), Files{folder + "/snapshot-1.snap"});
  make("snapshot-9999.snap");
  EXPECT_EQ(next_snapshot_file(folder), folder + "/snapshot-10000.snap");
  std::filesystem::create_directory(dir.path() / "snapshot-10000.snap");
  EXPECT_EQ(next_snapshot_file(folder), folder + "/snapshot-10001.snap");
  make("snapshot-4294967295.snap");
  EXPECT_EQ(next_snapshot_file(folder), folder + "/snapshot-4294967296.snap");
  make("snapshot-18446744073709551615.snap");
  EXPECT_EQ(snapshot_files_newest_first(folder).front(),
            folder + "/snapshot-18446744073709551615.snap");
  EXPECT_THROW(next_snapshot_file(folder), DumpError);
}

}  // namespace
}  // namespace host
