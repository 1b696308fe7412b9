// The snapshots offered to choose from: newest first, each read whole, a damaged one marked
// and never chosen, so an older one is always reachable.

#include "host/common/interactive/snapshot_choices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "host/common/interactive/snapshot_picker.h"
#include "host/headless/headless_host.h"
#include "tests/temp_dir.h"

namespace host {
namespace {

// Runs the program without a window for the given number of steps, fed by the script, and takes
// the snapshot from the session afterwards. The session must be told to keep snapshots before the
// run starts.
Snapshot snapshot_after(const std::string& script, std::uint32_t steps) {
  pc::Pc pc;
  pc.dos.set_directory(ZORBAN_DATA_DIR);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  std::istringstream in(script);
  HeadlessHost host(
      {.script = parse_script(in, "test"), .steps = steps, .session = {.keep_snapshots = true}});
  run_headless_program(pc, host, *memory);
  return host.session().snapshot(pc, *memory);
}

// Binary mode keeps the bytes as they are on every platform; a translated line end would spoil the
// checksum.
void write(const std::filesystem::path& path, std::vector<std::uint8_t> bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// snapshot-0001 in edit mode, snapshot-0002 in play, snapshot-0010 damaged, and a file that
// is no snapshot of the folder's.
struct Shelf {
  testing_support::TempDir dir;
  Shelf() {
    write(dir.path() / "snapshot-0001.snap",
          encode_snapshot(snapshot_after("1 press F12\n2 release F12\n", 30)));
    Snapshot play = snapshot_after("", 20);
    write(dir.path() / "snapshot-0002.snap", encode_snapshot(play));
    std::vector<std::uint8_t> damaged = encode_snapshot(play);
    // Flipping one bit in the middle leaves the length unchanged, and XOR with a value other than
    // zero is certain to change the byte, so the checksum has to catch it.
    damaged[damaged.size() / 2] ^= 0x40;
    // It has the highest number and is written last, so it heads the list, and a picker that
    // simply took the first row would land on it.
    write(dir.path() / "snapshot-0010.snap", damaged);
    std::ofstream(dir.path() / "notes.txt") << "x";
  }
  // Each call reads the folder anew, so a test can change or move from its list without touching
  // another's.
  std::vector<SnapshotChoice> choices() const {
    return snapshot_choices(dir.path().string(), ZORBAN_DATA_DIR, kArgb8888);
  }
};

TEST(SnapshotChoices, NewestFirstWithTheDamagedOneMarked) {
  Shelf shelf;
  std::vector<SnapshotChoice> choices = shelf.choices();
  ASSERT_EQ(choices.size(), 3u);
  EXPECT_EQ(choices[0].name, "snapshot-0010.snap");
  EXPECT_FALSE(choices[0].snapshot);
  EXPECT_TRUE(choices[0].thumbnail.empty());
  // Searching backwards from position 0 can match only at the start, so this tests the prefix; the
  // checksum after it is not fixed by the test.
  EXPECT_EQ(choices[0].damage.rfind("damaged: its CRC-32 is ", 0), 0u) << choices[0].damage;

  EXPECT_EQ(choices[1].name, "snapshot-0002.snap");
  ASSERT_TRUE(choices[1].snapshot);
  EXPECT_EQ(choices[1].snapshot->step, 20u);
  EXPECT_FALSE(choices[1].edit_mode);
  EXPECT_EQ(choices[2].name, "snapshot-0001.snap");
  ASSERT_TRUE(choices[2].snapshot);
  EXPECT_TRUE(choices[2].edit_mode);
  for (const SnapshotChoice* c : {&choices[1], &choices[2]}) {
    EXPECT_EQ(c->damage, "");
    // The time of saving differs from run to run, so only the length of its form is compared.
    EXPECT_EQ(c->saved.size(), std::string("2026-12-25 23:05").size()) << c->saved;
    ASSERT_EQ(c->thumbnail.size(), std::size_t(kThumbnail.w * kThumbnail.h));
  }
  // Each thumbnail is its own game screen: the editor's menu is not the play scene.
  EXPECT_NE(choices[1].thumbnail, choices[2].thumbnail);
  EXPECT_TRUE(snapshot_choices((shelf.dir.path() / "missing").string(), ZORBAN_DATA_DIR, kArgb8888)
                  .empty());
}

TEST(SnapshotPicker, ChoosesOnlyLoadableOnesSoAnOlderOneIsReachable) {
  Shelf shelf;
  SnapshotPicker picker(shelf.choices());
  EXPECT_EQ(picker.chosen(), 1u);  // the newest that loads
  picker.move(1);
  EXPECT_EQ(picker.chosen(), 2u);
  // Already on the last row, so the move stops there and does not wrap round to the top.
  picker.move(1);
  EXPECT_EQ(picker.chosen(), 2u);
  picker.move(-5);
  EXPECT_EQ(picker.chosen(), 1u);  // never onto the damaged one
  // Row 0 is damaged and row 3 is past the end of the three; both are refused and leave the choice
  // where it was.
  EXPECT_FALSE(picker.choose(0));
  EXPECT_FALSE(picker.choose(3));
  EXPECT_EQ(picker.chosen(), 1u);
  std::optional<SnapshotChoice> taken = picker.take_chosen();
  ASSERT_TRUE(taken && taken->snapshot);
  EXPECT_EQ(taken->name, "snapshot-0002.snap");

  std::vector<SnapshotChoice> damaged_only = shelf.choices();
  // Only the damaged first row is kept, so nothing can be chosen.
  damaged_only.resize(1);
  SnapshotPicker none(std::move(damaged_only));
  EXPECT_EQ(none.chosen(), std::nullopt);
  EXPECT_EQ(none.take_chosen(), std::nullopt);
}

TEST(SnapshotPicker, KeepsTheChosenOneAmongTheRowsShown) {
  std::vector<SnapshotChoice> many(kPickerRows + 3);
  for (SnapshotChoice& c : many) c.snapshot = Snapshot{};
  SnapshotPicker picker(std::move(many));
  // From row 0 this lands on row kPickerRows, one past the rows 0 to kPickerRows - 1 first shown,
  // so the window scrolls by just one.
  picker.move(int(kPickerRows));
  EXPECT_EQ(picker.chosen(), kPickerRows);
  EXPECT_EQ(picker.first_shown(), 1u);
  picker.move(-int(kPickerRows));
  EXPECT_EQ(picker.first_shown(), 0u);
}

}  // namespace
}  // namespace host
