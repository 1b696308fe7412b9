/*
 * Writes journals and thumbnails by hand into a temporary folder and puts a JournalFolderShelf
 * over it. The shelf first lists the sessions from the folder, then judge fills in one choice at a
 * time with its ending, step, picture or the reason it is refused, and read loads the one chosen.
 * The order matters: a choice says nothing about being loadable until it has been judged.
 */
#include "host/common/interactive/session_shelf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/common/journal/session_thumbnail.h"
#include "host/common/snapshots/code_digest.h"
#include "host/common/snapshots/program_identity.h"
#include "tests/temp_dir.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// The code digest is a parameter so that a test can make a journal of another build. An empty end
// leaves the press at step 5 as the last line, which is how a killed session looks.
std::string journal_text(const std::string& code, const std::string& end) {
  return "# zorban recording\n# program: " + program_identity() + "\n# code: " + code +
         "\n# start: fresh\n5 press Space\n" + end;
}

std::vector<std::string> rows(const std::vector<SnapshotChoice>& choices) {
  std::vector<std::string> names;
  for (const SnapshotChoice& c : choices) names.push_back(fs::path(c.journal).filename());
  return names;
}

// The folder's sessions, newest first, the one being written left out: one ended by Escape with
// its picture, one killed whose picture is spoilt (shown without one), and one of another build,
// refused with the reason; the one chosen is read again, and one gone since is refused.
TEST(JournalFolderShelf, ListsJudgesAndReadsThePastSessions) {
  testing_support::TempDir dir;
  const fs::path& d = dir.path();
  // The stream is a temporary, closed at the end of the statement, so each file is whole on disk
  // before the shelf looks at it.
  auto put = [&](const char* name, const std::string& text) { std::ofstream(d / name) << text; };
  put("session-20270101-100000.journal",
      journal_text(code_digest(), "# ended: escape\n# end: step 9\n"));
  put("session-20270101-110000.journal", journal_text(code_digest(), ""));
  put("session-20270101-120000.journal", journal_text("0123456789abcdef", ""));
  put("session-20270101-130000.journal", journal_text(code_digest(), ""));
  // One flat colour, written in one pixel format and asked for in another by judge, shows that the
  // picture is converted on reading.
  std::vector<std::uint32_t> picture(std::size_t(kThumbnail.w) * kThumbnail.h,
                                     pixel_of({0x10, 0x20, 0x30}, kRgbaBytes));
  write_thumbnail_file((d / "session-20270101-100000.thumb").string(), picture);
  // The first line is right but the pixels after it are too few, so only the picture is dropped
  // and the session stays loadable.
  put("session-20270101-110000.thumb", "zorban thumbnail 160x100\nshort");

  JournalFolderShelf shelf(d.string(),
                           [&] { return (d / "session-20270101-130000.journal").string(); });
  std::vector<SnapshotChoice> choices = shelf.choices();
  ASSERT_EQ(rows(choices), (std::vector<std::string>{"session-20270101-120000.journal",
                                                     "session-20270101-110000.journal",
                                                     "session-20270101-100000.journal"}));
  for (SnapshotChoice& choice : choices) {
    EXPECT_TRUE(choice.session());
    EXPECT_EQ(choice.verdict, SnapshotChoice::Verdict::unjudged);
    shelf.judge(choice, ".", kArgb8888);
  }
  EXPECT_FALSE(choices[0].loadable());
  EXPECT_TRUE(choices[0].damage.starts_with("made by another version of the program (code "))
      << choices[0].damage;
  EXPECT_TRUE(choices[1].loadable());
  EXPECT_EQ(choices[1].ending, "killed");
  EXPECT_TRUE(choices[1].thumbnail.empty());
  EXPECT_TRUE(choices[2].loadable());
  EXPECT_EQ(choices[2].ending, "Escape");
  EXPECT_EQ(choices[2].step, 9u);
  EXPECT_EQ(choices[2].thumbnail,
            std::vector<std::uint32_t>(picture.size(), pixel_of({0x10, 0x20, 0x30}, kArgb8888)));

  EXPECT_EQ(shelf.read(choices[1], ".").kept.journal, choices[1].journal);
  // This choice was judged loadable, so only a fresh look at the disk can find that its journal
  // has gone.
  fs::remove(choices[2].journal);
  EXPECT_THROW(shelf.read(choices[2], "."), JournalError);
}

}  // namespace
}  // namespace host
