#include "host/common/snapshots/snapshot_folder.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/temp_dir.h"

namespace host {
namespace {

TEST(SnapshotFolder, FollowsTheDataHome) {
  EXPECT_EQ(snapshot_folder("/data", "/home/u"), "/data/zorban/snapshots");
  EXPECT_EQ(snapshot_folder(nullptr, "/home/u"), "/home/u/.local/share/zorban/snapshots");
  EXPECT_EQ(snapshot_folder(nullptr, nullptr), "");
}

TEST(SnapshotFolder, SavesAfterTheHighestNumberAndLoadsIt) {
  testing_support::TempDir dir;
  std::string folder = dir.path().string();
  EXPECT_EQ(newest_snapshot_file(folder), std::nullopt);
  EXPECT_EQ(next_snapshot_file(folder), folder + "/snapshot-0001.snap");
  for (const char* name : {"snapshot-0002.snap", "snapshot-0010.snap", "snapshot-0099.snap.tmp",
                           "snapshot-x.snap", "notes.txt", "snapshot-.snap"}) {
    std::ofstream(dir.path() / name) << "x";
  }
  std::filesystem::create_directory(dir.path() / "snapshot-0500.snap");
  EXPECT_EQ(newest_snapshot_file(folder), folder + "/snapshot-0010.snap");
  EXPECT_EQ(next_snapshot_file(folder), folder + "/snapshot-0011.snap");
  EXPECT_EQ(newest_snapshot_file(folder + "/missing"), std::nullopt);
}

}  // namespace
}  // namespace host
