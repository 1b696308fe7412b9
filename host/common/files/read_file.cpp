/*
 * Opens the file, checks it and reads it through one descriptor, so the checks hold for the very
 * file that is read, even if the path is changed meanwhile. Every failure is thrown as a bare
 * reason, to which the caller can add the name.
 */
#include "host/common/files/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host {

namespace {

// Closes the descriptor however the read ends.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor twice.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Whole megabytes where they divide evenly, else kilobytes rounded down: 1572864 gives "1536 KB".
std::string size_text(std::size_t bytes) {
  if (bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MB";
  return std::to_string(bytes / 1024) + " KB";
}

}  // namespace

std::string read_regular_file(const std::string& path, std::size_t most_bytes) {
  // Without O_NONBLOCK, opening a FIFO that has no writer would wait here, before fstat could
  // refuse it.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.fd() < 0) throw ReadFileError(std::strerror(errno));
  struct stat st;
  if (::fstat(file.fd(), &st) != 0) throw ReadFileError(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) throw ReadFileError("not a regular file");
  // Refuses a large file before any of it is read.
  if (std::size_t(st.st_size) > most_bytes) {
    throw ReadFileError("larger than " + size_text(most_bytes));
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(file.fd(), buffer, sizeof buffer);
    // A signal came before any data did; nothing is lost by reading again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw ReadFileError(std::strerror(errno));
    if (n == 0) return bytes;
    bytes.append(buffer, std::size_t(n));
    // A file that grew while read is cut off at the limit.
    if (bytes.size() > most_bytes) throw ReadFileError("larger than " + size_text(most_bytes));
  }
}

}  // namespace host
