/*
 * Collects output in a temporary file and renames it over the target at the end, or writes
 * straight to standard output and special files. The constructor picks the way and opens the
 * descriptor, write sends each piece to it, and put_in_place closes and renames; the destructor
 * calls that if nobody did.
 */
#include "host/common/files/replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "host/common/files/quote.h"
#include "host/common/files/write_file.h"

namespace host {

namespace {

[[noreturn]] void cannot_write(const std::string& path) {
  throw DumpError("cannot write " + quoted_path(path) + ": " + std::strerror(errno));
}

mode_t usual_mode() {
  // The mask can only be read by setting it, hence the second call; mask 022 gives mode 0644.
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

ReplacedFile::ReplacedFile(const std::string& path) : path_(path) {
  if (path == kStandardOutput) {
    fd_ = STDOUT_FILENO;
    return;
  }
  struct stat status;
  bool exists = ::lstat(path.c_str(), &status) == 0;
  if (!exists && errno != ENOENT) cannot_write(path);
  if (exists && S_ISDIR(status.st_mode)) {
    throw DumpError("cannot write " + quoted_path(path) + ": it is a folder");
  }
  if (exists && !S_ISREG(status.st_mode)) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd_ < 0) cannot_write(path);
    return;
  }
  temporary_ = path + ".XXXXXX";
  fd_ = ::mkstemp(temporary_.data());
  if (fd_ < 0) cannot_write(path);
  if (::fchmod(fd_, exists ? status.st_mode & 07777 : usual_mode()) != 0) {
    // close and unlink may change errno, which the message needs.
    int error = errno;
    ::close(fd_);
    ::unlink(temporary_.c_str());
    errno = error;
    cannot_write(path);
  }
}

ReplacedFile::~ReplacedFile() {
  if (placed_) return;
  try {
    put_in_place();
  } catch (const DumpError&) {
    // The text so far stays in the temporary.
  }
}

void ReplacedFile::write(const std::string& text) {
  for (std::size_t at = 0; at < text.size();) {
    ssize_t n = ::write(fd_, text.data() + at, text.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) cannot_write(path_);
    at += std::size_t(n);
  }
}

void ReplacedFile::put_in_place() {
  // Set before anything can fail, so the destructor never closes the descriptor a second time.
  placed_ = true;
  if (fd_ == STDOUT_FILENO) return;
  if (::close(fd_) != 0) cannot_write(path_);
  if (!temporary_.empty() && ::rename(temporary_.c_str(), path_.c_str()) != 0) cannot_write(path_);
}

}  // namespace host
