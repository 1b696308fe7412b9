// The snapshots offered to choose from: newest first, each judged by its bytes, a damaged one
// marked and never chosen, so an older one is always reachable.

#include "host/common/runs/snapshot_choices.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>

#include "host/common/interactive/snapshot_picker.h"
#include "host/headless/headless_host.h"
#include "tests/host/common/snapshots/snapshot_files.h"
#include "tests/temp_dir.h"

namespace host {
namespace {

// snapshot-0001 in edit mode, snapshot-0002 in play, snapshot-0010 damaged, and a file that
// is no snapshot of the folder's.
struct Shelf {
  testing_support::TempDir dir;
  Shelf() {
    write_bytes(dir.path() / "snapshot-0001.snap",
                encode_snapshot(snapshot_after("1 press F12\n2 release F12\n", 30)));
    Snapshot play = snapshot_after("", 20);
    write_bytes(dir.path() / "snapshot-0002.snap", encode_snapshot(play));
    std::vector<std::uint8_t> damaged = encode_snapshot(play);
    damaged[damaged.size() / 2] ^= 0x40;
    write_bytes(dir.path() / "snapshot-0010.snap", damaged);
    std::ofstream(dir.path() / "notes.txt") << "x";
  }
  void judge(SnapshotChoice& choice) const {
    std::ifstream in(dir.path() / choice.name, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    judge_choice(choice, bytes, ZORBAN_DATA_DIR, kArgb8888);
  }
  std::vector<SnapshotChoice> judged() const {
    std::vector<SnapshotChoice> choices = snapshot_choices(dir.path().string());
    for (SnapshotChoice& choice : choices) judge(choice);
    return choices;
  }
};

TEST(SnapshotChoices, NewestFirstWithTheDamagedOneMarked) {
  Shelf shelf;
  std::vector<SnapshotChoice> listed = snapshot_choices(shelf.dir.path().string());
  ASSERT_EQ(listed.size(), 3u);
  for (const SnapshotChoice& c : listed) {
    EXPECT_EQ(c.verdict, SnapshotChoice::Verdict::unjudged) << c.name;
    EXPECT_EQ(c.saved.size(), std::string("2026-12-25 23:05").size()) << c.saved;
  }

  std::vector<SnapshotChoice> choices = shelf.judged();
  EXPECT_EQ(choices[0].name, "snapshot-0010.snap");
  EXPECT_EQ(choices[0].verdict, SnapshotChoice::Verdict::damaged);
  EXPECT_TRUE(choices[0].thumbnail.empty());
  EXPECT_EQ(choices[0].damage.rfind("damaged: its CRC-32 is ", 0), 0u) << choices[0].damage;

  EXPECT_EQ(choices[1].name, "snapshot-0002.snap");
  ASSERT_TRUE(choices[1].loadable());
  EXPECT_EQ(choices[1].step, 20u);
  EXPECT_FALSE(choices[1].edit_mode);
  EXPECT_EQ(choices[2].name, "snapshot-0001.snap");
  ASSERT_TRUE(choices[2].loadable());
  EXPECT_EQ(choices[2].step, 30u);
  EXPECT_TRUE(choices[2].edit_mode);
  for (const SnapshotChoice* c : {&choices[1], &choices[2]}) {
    EXPECT_EQ(c->damage, "");
    ASSERT_EQ(c->thumbnail.size(), std::size_t(kThumbnail.w * kThumbnail.h));
  }
  // Each thumbnail is its own game screen: the editor's menu is not the play scene.
  EXPECT_NE(choices[1].thumbnail, choices[2].thumbnail);
  EXPECT_TRUE(snapshot_choices((shelf.dir.path() / "missing").string()).empty());
}

// Judged one at a time, newest first: the first that loads is chosen once it is judged.
TEST(SnapshotPicker, ChoosesOnlyLoadableOnesSoAnOlderOneIsReachable) {
  Shelf shelf;
  SnapshotPicker picker(snapshot_choices(shelf.dir.path().string()));
  auto judge = [&](SnapshotChoice& c) { shelf.judge(c); };
  EXPECT_EQ(picker.chosen(), std::nullopt);
  EXPECT_FALSE(picker.choose(1)) << "chosen before it was judged";
  picker.judge_next(judge);
  EXPECT_EQ(picker.chosen(), std::nullopt);
  picker.judge_next(judge);
  EXPECT_EQ(picker.chosen(), 1u);  // the newest that loads
  picker.move(1);
  EXPECT_EQ(picker.chosen(), 1u) << "moved onto one not yet judged";
  ASSERT_TRUE(picker.judging());
  picker.judge_next(judge);
  EXPECT_FALSE(picker.judging());
  EXPECT_EQ(picker.chosen(), 1u);
  picker.move(1);
  EXPECT_EQ(picker.chosen(), 2u);
  picker.move(1);
  EXPECT_EQ(picker.chosen(), 2u);
  picker.move(-5);
  EXPECT_EQ(picker.chosen(), 1u);  // never onto the damaged one
  EXPECT_FALSE(picker.choose(0));
  EXPECT_FALSE(picker.choose(3));
  EXPECT_EQ(picker.chosen(), 1u);
  std::optional<SnapshotChoice> taken = picker.take_chosen();
  ASSERT_TRUE(taken && taken->loadable());
  EXPECT_EQ(taken->name, "snapshot-0002.snap");

  std::vector<SnapshotChoice> damaged_only = shelf.judged();
  damaged_only.resize(1);
  SnapshotPicker none(std::move(damaged_only));
  EXPECT_EQ(none.chosen(), std::nullopt);
  EXPECT_FALSE(none.take_chosen());
}

TEST(SnapshotPicker, KeepsTheChosenOneAmongTheRowsShown) {
  std::vector<SnapshotChoice> many(kPickerRows + 3);
  for (SnapshotChoice& c : many) c.verdict = SnapshotChoice::Verdict::loadable;
  SnapshotPicker picker(std::move(many));
  picker.move(int(kPickerRows));
  EXPECT_EQ(picker.chosen(), kPickerRows);
  EXPECT_EQ(picker.first_shown(), 1u);
  picker.move(-int(kPickerRows));
  EXPECT_EQ(picker.first_shown(), 0u);
}

// Rows that cannot be chosen past the last loadable one (a refused past session at the end) are
// scrolled into view by a move on, the chosen one still shown; a move back scrolls back.
TEST(SnapshotPicker, AMovePastTheLastLoadableShowsTheRowsBeyond) {
  std::vector<SnapshotChoice> rows(kPickerRows + 3);
  for (std::size_t i = 0; i < 3; ++i) rows[i].verdict = SnapshotChoice::Verdict::loadable;
  for (std::size_t i = 3; i < rows.size(); ++i) rows[i].verdict = SnapshotChoice::Verdict::damaged;
  SnapshotPicker picker(std::move(rows));
  picker.move(10);
  EXPECT_EQ(picker.chosen(), 2u);
  EXPECT_EQ(picker.first_shown(), 2u);  // the chosen one and the three beyond
  picker.move(-1);
  EXPECT_EQ(picker.chosen(), 1u);
  EXPECT_EQ(picker.first_shown(), 1u);
  picker.move(-1);
  picker.move(-1);
  EXPECT_EQ(picker.first_shown(), 0u);
}

}  // namespace
}  // namespace host
