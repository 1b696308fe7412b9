/*
 * Follows a session's journal from its name to its reading back. The folder functions choose where
 * journals lie, give new ones a free name, list them newest first and drop the oldest;
 * SessionJournal writes one line by line, and read_kept_session turns a listed journal into a
 * session that can be resumed. Names carry the order and tie a journal to the snapshot and
 * thumbnail beside it, so most tests build a folder from file names alone. The tests of reading go
 * through the listing too, since it makes the KeptSession that the reader takes.
 */
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/common/files/read_file.h"
#include "host/common/files/write_file.h"
#include "host/common/runs/snapshot_choices.h"
#include "host/common/journal/journal_folder.h"
#include "host/common/journal/resumable_session.h"
#include "host/common/journal/session_journal.h"
#include "host/common/journal/session_thumbnail.h"
#include "host/common/screens/pixel_format.h"
#include "host/common/snapshots/code_digest.h"
#include "host/common/snapshots/program_identity.h"
#include "pc/scan_codes.h"
#include "tests/temp_dir.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// The content does not matter to the folder functions, only the name and the size. A failed open
// is not reported, so the folder has to exist already.
void make(const fs::path& path, std::size_t bytes = 1) {
  std::ofstream(path) << std::string(bytes, 'x');
}

// Keeps the order of the list and drops the temporary folder's path, so that a test can compare
// plain names.
Names journal_names(const std::vector<KeptSession>& kept) {
  Names listed;
  for (const KeptSession& session : kept) listed.push_back(fs::path(session.journal).filename());
  return listed;
}

// The state folder wins when it is given; otherwise the usual place under the home is used. With
// neither, the result is empty, and a caller has to be ready for that.
TEST(JournalFolder, FollowsTheStateHome) {
  EXPECT_EQ(journal_folder("/state", "/home/u"), "/state/zorban/sessions");
  EXPECT_EQ(journal_folder(nullptr, "/home/u"), "/home/u/.local/state/zorban/sessions");
  EXPECT_EQ(journal_folder(nullptr, nullptr), "");
}

// Only regular files of the journals' names are listed, by the start their names give, a
// second's later ones (-2, -3) after it; a snapshot beside one is its start.
TEST(JournalFolder, ListsTheSessionsNewestFirst) {
  testing_support::TempDir dir;
  const fs::path& d = dir.path();
  // Near misses stand among the good names: a suffix of -1 (the second session of a second is -2),
  // a date one digit short and a time one digit long.
  for (const char* name : {"session-20270103-101500.journal", "session-20270103-101500-2.journal",
                           "session-20270102-235959.journal", "session-20270103-101500-1.journal",
                           "session-2027010-101500.journal", "session-20270103-101500.snap",
                           "notes.txt", "session-20270103-1015000.journal"}) {
    make(d / name);
  }
  // These three have good names with later dates than the rest, so any that was accepted would
  // head the list. The link is refused although it leads to a regular file.
  fs::create_directory(d / "session-20270104-000000.journal");
  fs::create_symlink(d / "notes.txt", d / "session-20270105-000000.journal");
  ::mkfifo((d / "session-20270106-000000.journal").c_str(), 0600);
  std::vector<KeptSession> kept = kept_sessions_newest_first(d.string());
  EXPECT_EQ(journal_names(kept),
            (Names{"session-20270103-101500-2.journal", "session-20270103-101500.journal",
                   "session-20270102-235959.journal"}));
  // The snapshot belongs to the journal of exactly the same stem, so the -2 session of the same
  // second has none.
  EXPECT_EQ(kept[1].snapshot, (d / "session-20270103-101500.snap").string());
  EXPECT_EQ(kept[0].snapshot, "");
  EXPECT_TRUE(kept_sessions_newest_first((d / "missing").string()).empty());
}

TEST(JournalFolder, NewNamesAreNeverTaken) {
  testing_support::TempDir dir;
  // Neither folder exists yet. new_journal_path has to create both, or the file made below would
  // not be there to force the second name.
  std::string folder = (dir.path() / "made/sessions").string();
  std::tm when{};
  when.tm_sec = 5;
  when.tm_min = 4;
  when.tm_hour = 3;
  when.tm_mday = 2;
  // Years count from 1900, so 127 is 2027, and the month left at 0 is January. With -1 below,
  // mktime works out summer time itself, so the name is the local time whatever the zone.
  when.tm_year = 127;
  when.tm_isdst = -1;
  std::time_t now = std::mktime(&when);
  std::string first = new_journal_path(folder, now);
  EXPECT_EQ(first, folder + "/session-20270102-030405.journal");
  make(first);
  EXPECT_EQ(new_journal_path(folder, now), folder + "/session-20270102-030405-2.journal");
  EXPECT_EQ(kept_snapshot_path(first), folder + "/session-20270102-030405.snap");
  make(dir.path() / "file");
  // A regular file stands where a parent folder is needed, so the folder cannot be made and the
  // failure is thrown, not hidden in a useless path.
  EXPECT_THROW(new_journal_path((dir.path() / "file/sessions").string(), now), DumpError);
}

// The oldest go first, with their snapshots and thumbnails, past the count or the bytes; the newest
// stays whatever its size, and other files are left alone.
TEST(JournalFolder, DropsTheOldestPastTheBounds) {
  struct Case {
    std::size_t most;
    std::uintmax_t most_bytes;
    Names left;
  };
  // Session 1 weighs 300 bytes with its snapshot and thumbnail, the other two 100 each, 500 in
  // all. A bound of 250 drops session 1 and stops at 200; a bound of 10 drops 1 and 2, and keeps 3
  // although it is still too big.
  for (const Case& c : {Case{3, 1000, {"3", "2", "1"}}, Case{2, 1000, {"3", "2"}},
                        Case{3, 250, {"3", "2"}}, Case{3, 10, {"3"}}}) {
    testing_support::TempDir dir;
    const fs::path& d = dir.path();
    for (char n : {'1', '2', '3'}) {
      make(d / ("session-20270101-00000" + std::string(1, n) + ".journal"), 100);
    }
    make(d / "session-20270101-000001.snap", 100);
    make(d / "session-20270101-000001.thumb", 100);
    make(d / "notes.txt");
    drop_oldest_sessions(d.string(), c.most, c.most_bytes);
    Names left;
    for (const std::string& name : journal_names(kept_sessions_newest_first(d.string()))) {
      // The text before the last digit of the seconds is 22 characters long, so this picks the
      // digit that tells the sessions apart.
      left.push_back(name.substr(22, 1));
    }
    EXPECT_EQ(left, c.left) << c.most << " " << c.most_bytes;
    for (const char* beside : {"session-20270101-000001.snap", "session-20270101-000001.thumb"}) {
      // Both belong to session 1, the first to go, so they are there only while all three sessions
      // are left.
      EXPECT_EQ(fs::exists(d / beside), c.left.size() == 3) << beside;
    }
    EXPECT_TRUE(fs::exists(d / "notes.txt"));
  }
}

InputAction pressed(std::uint8_t code) {
  return {InputAction::Kind::press, {false, code}};
}

// A journal as the window writes it is read back as the session: its input, its end.
struct Written {
  // The order of the members matters, as they are built from the top down: the folder needs dir,
  // and the journal needs the folder. The callback holds this, so a Written must stay where it was
  // made.
  testing_support::TempDir dir;
  std::string folder = dir.path().string();
  std::vector<std::string> warnings;
  SessionJournal journal{folder_journal_store(folder),
                         [this](std::string w) { warnings.push_back(std::move(w)); }};

  // Looks in the folder anew each time; at throws when no journal was written, which fails the
  // test at once.
  KeptSession kept() { return kept_sessions_newest_first(folder).at(0); }
  std::string text() { return read_regular_file(kept().journal, 1 << 20); }
};

TEST(SessionJournal, EachActionIsOnDiskAtOnceAndTheEndSaysHow) {
  Written w;
  w.journal.begin(std::nullopt);
  w.journal.record(10, pressed(pc::scan::kSpace));
  // The journal is still open here, so the line can be found only if record has already passed it
  // on to the file.
  EXPECT_NE(w.text().find("\n10 press Space\n"), std::string::npos);
  w.journal.record(11, {InputAction::Kind::tick});
  w.journal.checkpoint(256, 0x1234ABCD);
  w.journal.record(300, pressed(pc::scan::kEscape));
  // The word written is "escape"; the reader gives it back as "Escape" and sets program_ended. The
  // step here, one after the last press at 300, becomes the end of the script.
  w.journal.end("escape", 301, 0x0BADF00D);
  ResumableSession session = read_kept_session(w.kept(), ".");
  EXPECT_EQ(session.ending, "Escape");
  EXPECT_TRUE(session.program_ended);
  EXPECT_EQ(session.script.end_step(), 301u);
  EXPECT_EQ(session.script.checkpoints().at(256), 0x1234ABCDu);
  EXPECT_EQ(session.script.at(10).size(), 1u);
  // A note is given only when something had to be left out, and here the last line is whole.
  EXPECT_EQ(session.note, std::nullopt);
  EXPECT_TRUE(w.warnings.empty());
}

// Killed: no end line; the session ends at the last step it wrote, a checkpoint's or the one
// after its last action.
TEST(SessionJournal, AKilledSessionEndsWhereItsJournalDoes) {
  // The press at 50 ends the session at 51 at the earliest. A mark at 40 lies before that and
  // changes nothing; a mark at 90 shows that the program ran on, so the end is 90. The later step
  // counts, not the last line.
  for (std::uint32_t mark : {40u, 90u}) {
    Written w;
    w.journal.begin(std::nullopt);
    w.journal.record(50, pressed(pc::scan::kSpace));
    w.journal.checkpoint(mark, 1);
    ResumableSession session = read_kept_session(w.kept(), ".");
    EXPECT_EQ(session.ending, "killed");
    EXPECT_FALSE(session.program_ended);
    EXPECT_EQ(session.script.end_step(), mark == 40 ? 51u : 90u);
  }
}

TEST(SessionJournal, OneThatCannotBeWrittenIsSaidOnceAndGivenUp) {
  Written w;
  // A regular file in the place of the parent folder makes every attempt to create the journal
  // fail.
  make(w.dir.path() / "file");
  SessionJournal journal(folder_journal_store((w.dir.path() / "file/sessions").string()),
                         [&w](std::string m) { w.warnings.push_back(std::move(m)); });
  journal.begin(std::nullopt);
  journal.record(1, pressed(pc::scan::kSpace));
  // A second begin neither tries the user's patience with another warning nor starts the journal
  // again: three calls, one warning.
  journal.begin(std::nullopt);
  ASSERT_EQ(w.warnings.size(), 1u);
  EXPECT_NE(w.warnings[0].find("journal cannot be written"), std::string::npos) << w.warnings[0];
}

// A journal is untrusted input: a last line the kill cut short or damaged is left out with a
// note; a damage before it, another version's code or no recording at all is refused.
TEST(ResumableSession, ReadsAJournalAsUntrustedInput) {
  // Program and code match this build, so the cases that use this header can fail only through the
  // lines after it.
  std::string header = "# zorban recording\n# program: " + program_identity() +
                       "\n# code: " + code_digest() + "\n# start: fresh\n";
  struct Case {
    std::string text;
    std::string note;   // empty: none
    std::string error;  // empty: read
  };
  // Damage is forgiven only on the last line, whether it lacks its line end or names no known key.
  // The same bad name at step 5 with a good line after it refuses the whole journal.
  for (const Case& c : std::vector<Case>{
           {header + "5 press Space\n6 rele", "cut short", ""},
           {header + "5 press Space\n6 release Spa\n", "damaged last line", ""},
           {header + "5 press Spa\n6 release Space\n", "", "Spa"},
           {"# zorban recording\n# program: " + program_identity() +
                "\n# code: 0000000000000000\n# start: fresh\n5 press Space\n",
            "", "another version"},
           {"5 press Space\n", "", "not a journal"},
       }) {
    testing_support::TempDir dir;
    std::string path = (dir.path() / "session-20270101-000000.journal").string();
    std::ofstream(path) << c.text;
    KeptSession kept = kept_sessions_newest_first(dir.path().string()).at(0);
    if (!c.error.empty()) {
      // Written out by hand because the message is checked as well as the type; an exception of
      // another type is not caught here and fails the test.
      try {
        read_kept_session(kept, ".");
        ADD_FAILURE() << "read: " << c.text;
      } catch (const JournalError& e) {
        EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
      }
      continue;
    }
    ResumableSession session = read_kept_session(kept, ".");
    ASSERT_TRUE(session.note) << c.text;
    EXPECT_NE(session.note->find(c.note), std::string::npos) << *session.note;
    // The line at step 6 was left out, so the session ends one step after the press at 5.
    EXPECT_EQ(session.script.end_step(), 6u);
  }
}

// Only a regular file is replaced by the picture: a FIFO of its name is refused, not written.
TEST(SessionThumbnail, OnlyARegularFileIsReplaced) {
  testing_support::TempDir dir;
  std::string path = (dir.path() / "session-20270101-100000.thumb").string();
  // Opening a FIFO normally waits for the other end, so code that opened it without checking its
  // kind could hang here and not fail.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // The picture has the full size, so the refusal can only be about the file.
  std::vector<std::uint32_t> picture(std::size_t(kThumbnail.w) * kThumbnail.h);
  EXPECT_THROW(write_thumbnail_file(path, picture), DumpError);
  // Reading treats the FIFO as no picture at all and does not throw, so a session can still be
  // listed without one.
  EXPECT_TRUE(read_thumbnail_file(path, kArgb8888).empty());
}

}  // namespace
}  // namespace host
