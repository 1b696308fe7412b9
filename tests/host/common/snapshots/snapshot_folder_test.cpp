#include "host/common/snapshots/snapshot_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "host/common/files/write_file.h"
#include "host/common/interactive/snapshot_shelf.h"
#include "host/headless/headless_host.h"
#include "tests/host/common/snapshots/snapshot_files.h"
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

// A dangling link of a snapshot's name, left in the folder, is neither taken as free nor written
// through: the save goes to the next number and the link's target is never made.
TEST(SnapshotFolder, ASaveNeverReusesTheNameOfADanglingLink) {
  testing_support::TempDir dir;
  std::filesystem::path folder = dir.path() / "zorban" / "snapshots";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "snapshot-0002.snap") << "x";
  std::filesystem::create_symlink(dir.path() / "elsewhere.txt", folder / "snapshot-0003.snap");
  ASSERT_EQ(setenv("XDG_DATA_HOME", dir.path().c_str(), 1), 0);
  SnapshotFolderShelf shelf;
  EXPECT_EQ(shelf.save(snapshot_after("", 2)), "snapshot-0004.snap");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "elsewhere.txt"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "snapshot-0003.snap"));
  EXPECT_EQ(read_snapshot((folder / "snapshot-0004.snap").string()).step, 2u);
}

}  // namespace
}  // namespace host
