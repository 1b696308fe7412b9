/*
 * Writes a whole block of bytes to a path and reports a failure as a DumpError with its reason.
 * write_file chooses by what is at the path: a regular file or nothing goes through a temporary
 * and a rename, anything else but a folder is opened and written directly. write_new_file insists
 * on making the file itself, and check_output_path tests a path beforehand without writing to it.
 */
#include "host/common/files/write_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

#include "host/common/files/quote.h"

namespace host {

namespace {

std::string system_reason() {
  return std::strerror(errno);
}

[[noreturn]] void cannot_write(const std::string& path, const std::string& reason) {
  throw DumpError("cannot write " + quoted_path(path) + ": " + reason);
}

// Every byte to the descriptor; false with errno set when the system refuses some.
bool write_all(int fd, const std::string& bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
    // A signal may interrupt the call before any byte went out, so it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += std::size_t(n);
  }
  return true;
}

// Whether the user may write the file itself, as opening it for writing would tell.
bool may_write(const std::string& path) {
  return ::access(path.c_str(), W_OK) == 0;
}

// Writes every byte to the descriptor and closes it; the system's reason when it refuses.
std::optional<std::string> write_and_close(int fd, const std::string& bytes) {
  std::optional<std::string> reason;
  if (!write_all(fd, bytes)) reason = system_reason();
  // Closing can report a write that failed late; an earlier reason is kept.
  if (::close(fd) != 0 && !reason) reason = system_reason();
  return reason;
}

void write_through(const std::string& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) cannot_write(path, system_reason());
  if (auto reason = write_and_close(fd, bytes)) cannot_write(path, *reason);
}

// A new file in the target's folder, then renamed over it: the old file stays whole until the
// new one is complete. The new file takes the old one's permissions, or the usual ones.
void replace_whole(const std::string& path, const std::string& bytes, const struct stat* old) {
  // In the same folder, because rename cannot cross file systems.
  std::string temporary = path + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) cannot_write(path, system_reason());
  // mkstemp makes the file 0600, so the mode is set by hand: with no old file and mask 022 it is
  // 0644.
  mode_t mode = old ? old->st_mode & 07777 : 0666 & ~current_umask();
  std::optional<std::string> reason;
  if (::fchmod(fd, mode) != 0) {
    reason = system_reason();
    ::close(fd);
  } else {
    reason = write_and_close(fd, bytes);
  }
  if (!reason && ::rename(temporary.c_str(), path.c_str()) != 0) reason = system_reason();
  if (reason) {
    ::unlink(temporary.c_str());
    cannot_write(path, *reason);
  }
}

}  // namespace

mode_t current_umask() {
  // umask tells the old mask only by setting a new one, so it is put back at once.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

void write_file(const std::string& path, const std::string& bytes) {
  if (path == kStandardOutput) {
    // Text still in stdio's buffer must go out before these bytes, which bypass it.
    std::fflush(stdout);
    if (!write_all(STDOUT_FILENO, bytes)) cannot_write(path, system_reason());
    return;
  }
  struct stat status;
  // lstat, not stat: a symbolic link must be seen as a link, or the rename would replace it.
  if (::lstat(path.c_str(), &status) != 0) {
    if (errno != ENOENT) cannot_write(path, system_reason());
    return replace_whole(path, bytes, nullptr);
  }
  if (S_ISDIR(status.st_mode)) cannot_write(path, "it is a folder");
  if (S_ISREG(status.st_mode)) {
    // The rename needs only the folder's permission and would replace even a read-only file.
    if (!may_write(path)) cannot_write(path, system_reason());
    return replace_whole(path, bytes, &status);
  }
  write_through(path, bytes);
}

void write_new_file(const std::string& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) cannot_write(path, errno == EEXIST ? "it exists already" : system_reason());
  // O_EXCL means this call made the file, so removing it on failure destroys nothing older.
  if (auto reason = write_and_close(fd, bytes)) {
    ::unlink(path.c_str());
    cannot_write(path, *reason);
  }
}

void check_output_path(const std::string& path) {
  if (path.empty()) throw DumpError("an output file needs a name");
  if (path == kStandardOutput) return;
  struct stat status;
  if (::stat(path.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) cannot_write(path, "it is a folder");
    if (!may_write(path)) cannot_write(path, system_reason());
    // Written through, so the folder needs no write permission.
    if (!S_ISREG(status.st_mode)) return;
  } else if (errno != ENOENT && errno != ENOTDIR) {
    cannot_write(path, system_reason());
  }
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  // A bare name such as out.png has no parent part.
  if (folder.empty()) folder = ".";
  if (::stat(folder.c_str(), &status) != 0) {
    cannot_write(path, "no folder " + quoted_path(folder.string()) + ": " + system_reason());
  }
  if (!S_ISDIR(status.st_mode))
    cannot_write(path, quoted_path(folder.string()) + " is not a folder");
  if (!may_write(folder.string())) {
    cannot_write(path, "folder " + quoted_path(folder.string()) + ": " + system_reason());
  }
}

}  // namespace host
