/*
 * Drives write_file, write_new_file and check_output_path against real files, links, pipes and
 * devices, with a fresh temporary folder for each test. Tests put something at a path, call one of
 * the writers, then compare the bytes read back by contents or the message caught by error_of.
 * Where leftovers matter, the folder's entries are counted too. The failing write changes the
 * process's file size limit and signal handling, which the test must put back for those after it.
 * The permission test works in a forked child, because the user it drops to cannot be undone.
 */
#include "host/common/files/write_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tests/temp_dir.h"

namespace host {
namespace {

std::string contents(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Takes a plain function pointer, so a lambda passed here can capture nothing and gets the path as
// its argument. An empty result means nothing was thrown; an exception other than DumpError passes
// through and fails the test.
std::string error_of(void (*act)(const std::string&), const std::string& path) {
  try {
    act(path);
  } catch (const DumpError& e) {
    return e.what();
  }
  return "";
}

TEST(WriteFile, ReplacesARegularFileWholeAndLeavesItsNeighboursAlone) {
  testing_support::TempDir dir;
  auto path = dir.path() / "dump.txt";
  auto users_own = dir.path() / "dump.txt.part";
  // A neighbour with a likely name for a temporary: a writer that built its new file under that
  // fixed name would destroy this one.
  std::ofstream(users_own) << "mine";
  write_file(path.string(), "first");
  ::chmod(path.c_str(), 0640);
  // The mode was changed between the two writes, so a replacement that kept only its own creation
  // mode would fail the permission check below.
  write_file(path.string(), "second");
  EXPECT_EQ(contents(path), "second");
  EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0640));
  EXPECT_EQ(contents(users_own), "mine");
  // The two entries are dump.txt and the neighbour dump.txt.part; a third would be a leftover.
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 2) << "no temporary file is left";
}

// The system refuses the new file's bytes once it exists (the process's file size limit, as a
// full disk would): the old file stays whole and the temporary goes.
TEST(WriteFile, AWriteThatFailsKeepsTheOldFileWholeAndLeavesNoTemporary) {
  testing_support::TempDir dir;
  auto path = dir.path() / "dump.raw";
  // Written before the limit goes down, so these 8 bytes are the old content that must survive.
  write_file(path.string(), "old dump");
  struct rlimit limit;
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  struct rlimit small = limit;
  // Only the soft limit is lowered, since a process without privileges may raise that again up to
  // the hard one. The 1000 bytes written below pass 100, so the failure comes while writing and
  // not while opening.
  small.rlim_cur = 100;
  // By default SIGXFSZ ends the process. With the signal ignored, the write fails with EFBIG
  // instead, which is the reason looked for in the message.
  auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error =
      error_of([](const std::string& p) { write_file(p, std::string(1000, 'x')); }, path.string());
  ::setrlimit(RLIMIT_FSIZE, &limit);
  // The limit and the handler are both back before the expectations run, so a failure report
  // written to a log file is not cut off by the limit.
  std::signal(SIGXFSZ, old_handler);
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_NE(error.find(std::strerror(EFBIG)), std::string::npos) << error;
  EXPECT_EQ(contents(path), "old dump");
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1) << "no temporary file is left";
}

TEST(WriteFile, WritesThroughWhatIsNotARegularFile) {
  testing_support::TempDir dir;
  auto target = dir.path() / "target.txt";
  auto link = dir.path() / "link.txt";
  std::ofstream(target) << "old";
  std::filesystem::create_symlink(target, link);
  // Renaming a new file over the path would turn the link into a regular file and leave the target
  // old; both are checked.
  write_file(link.string(), "through the link");
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(contents(target), "through the link");

  auto fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A reader that is already there, so the writer neither blocks nor waits for it.
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  write_file(fifo.string(), "through the pipe");
  char received[64] = {};
  // The 16 bytes fit in the pipe's buffer, so they wait there after the writer has finished. A
  // failed read gives -1, which is taken as length 0 below rather than as a huge unsigned size.
  ssize_t n = ::read(reader, received, sizeof received);
  ::close(reader);
  EXPECT_EQ(std::string(received, n > 0 ? std::size_t(n) : 0), "through the pipe");
  EXPECT_EQ(std::filesystem::status(fifo).type(), std::filesystem::file_type::fifo);
}

TEST(WriteFile, ErrorsNameThePathAndTheSystemsReason) {
  testing_support::TempDir dir;
  auto write_x = [](const std::string& path) { write_file(path, "x"); };
  // A full disk, through a link of the test's own, so no fault can replace the device.
  auto full = dir.path() / "full";
  // The device /dev/full accepts being opened and then fails each write with ENOSPC, so the error
  // arises after a successful open.
  std::filesystem::create_symlink("/dev/full", full);
  EXPECT_EQ(error_of(write_x, full.string()),
            "cannot write '" + full.string() + "': " + std::strerror(ENOSPC));
  // The folder's own message takes the place of a system reason, and the folder must still be
  // there afterwards.
  EXPECT_EQ(error_of(write_x, dir.path().string()),
            "cannot write '" + dir.path().string() + "': it is a folder");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path()));
  EXPECT_NE(error_of(write_x, "/nonexistent/dir/file").find(std::strerror(ENOENT)),
            std::string::npos);
}

// A file of mode 444 is refused as copying over it is: for a user, both before the run and at
// the write, though the folder would let a rename replace it; root may write anything.
TEST(WriteFile, AFileTheUserMayNotWriteIsRefusedAsCopyingOverItWould) {
  testing_support::TempDir dir;
  ::chmod(dir.path().c_str(), 0777);
  auto path = dir.path() / "read-only.txt";
  // The folder is open to everyone, so only the file's own mode stands in the way of the
  // unprivileged user.
  std::ofstream(path) << "mine";
  ::chmod(path.c_str(), 0444);
  auto write_x = [](const std::string& p) { write_file(p, "x"); };
  const std::string refused = "cannot write '" + path.string() + "': " + std::strerror(EACCES);
  // A child that runs as an unprivileged user when the test is root.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The group goes first, because after setuid the process would no longer have the right to
    // change it. Exit code 10 tells a failed drop apart from the results 0 to 3.
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
    // Each failed comparison adds its own bit: the check alone gives 1, the write alone 2, both 3.
    // The child leaves through _exit, so it runs neither the destructor of dir, which the parent
    // still needs, nor the test framework's exit handlers.
    int failures = (error_of(check_output_path, path.string()) != refused) +
                   2 * (error_of(write_x, path.string()) != refused);
    ::_exit(failures);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The exit code has a meaning only if the child ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the check let it pass, 2: the write did, 3: both";
  EXPECT_EQ(contents(path), "mine");
  // The rest holds for root alone, whom mode 444 does not stop.
  if (::getuid() != 0) return;
  EXPECT_EQ(error_of(check_output_path, path.string()), "");
  write_file(path.string(), "root's");
  EXPECT_EQ(contents(path), "root's");
}

// A new file is never written through what has the name already, nor over it.
TEST(WriteNewFile, WritesOnlyWhereNothingIsYet) {
  testing_support::TempDir dir;
  auto users = dir.path() / "users.txt", link = dir.path() / "000030.png",
       dangling = dir.path() / "000060.png", fresh = dir.path() / "000090.png";
  std::ofstream(users) << "mine";
  std::filesystem::create_symlink(users, link);
  // A dangling link is the hard case: an existence test that follows links reports nothing there,
  // and a plain open for writing would create the file it points to.
  std::filesystem::create_symlink(dir.path() / "nothing", dangling);
  auto write_png = [](const std::string& p) { write_new_file(p, "png"); };
  for (const auto& taken : {link, dangling, users}) {
    SCOPED_TRACE(taken.string());
    EXPECT_EQ(error_of(write_png, taken.string()),
              "cannot write '" + taken.string() + "': it exists already");
  }
  EXPECT_EQ(contents(users), "mine");
  // Shows that the refused write did not go through the dangling link.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "nothing"));
  write_new_file(fresh.string(), "png");
  EXPECT_EQ(contents(fresh), "png");
}

TEST(CheckOutputPath, RefusesWhatCannotBeWrittenBeforeTheRun) {
  testing_support::TempDir dir;
  std::string folder = dir.path().string();
  std::ofstream(dir.path() / "plain") << "a file";
  struct Case {
    std::string path;
    std::string error;  // empty: accepted
  };
  // The accepted paths are a lone dash, a device, a new name in an existing folder and an existing
  // file. In the refused ones below a parent, the message names both the whole path and the parent
  // at fault: a missing parent carries the system's reason, a parent that is a file does not.
  const Case cases[] = {
      {"-", ""},
      {"/dev/null", ""},
      {folder + "/new.png", ""},
      {folder + "/plain", ""},
      {"", "an output file needs a name"},
      {folder, "cannot write '" + folder + "': it is a folder"},
      {folder + "/missing/a.png", "cannot write '" + folder + "/missing/a.png': no folder '" +
                                      folder + "/missing': " + std::strerror(ENOENT)},
      {folder + "/plain/a.png",
       "cannot write '" + folder + "/plain/a.png': '" + folder + "/plain' is not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(error_of(check_output_path, c.path), c.error);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "new.png")) << "a check writes nothing";
}

}  // namespace
}  // namespace host
