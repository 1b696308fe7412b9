/*
 * Turns the PC's displays into byte strings and puts byte strings into files. The three display
 * functions only read the Pc and return their whole result in memory, which write_file then takes
 * in one piece. New and regular files go through replace_whole, other existing kinds through
 * write_through, and standard output straight to its descriptor. File failures become a DumpError
 * in cannot_write, with errno turned into text before a later system call can change it.
 * check_output_path is a separate test for use before a run and writes nothing.
 */
#include "host/headless/dumps.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "host/common/dac_colour.h"
#include "host/headless/cp437.h"
#include "host/common/quote.h"

namespace host {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// The mask can only be read by setting it, so it goes to 0 for a moment and is put back.
mode_t current_umask() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// libpng hands back the string given to png_set_write_fn. Output comes in several pieces, so each
// is appended.
void append_png_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

}  // namespace

std::string screen_png(const pc::Pc& pc) {
  std::vector<std::uint8_t> rgb(kWidth * kHeight * 3);
  const auto& colours = pc.dac.entries();
  auto screen = pc.vga.shown_screen();
  // Each pixel is an index into the colour table; shown_screen must hold at least 64,000 of them.
  for (int i = 0; i < kWidth * kHeight; ++i) {
    const pc::Dac::Entry& e = colours[screen[i]];
    rgb[i * 3 + 0] = dac_to_8bit(e.red);
    rgb[i * 3 + 1] = dac_to_8bit(e.green);
    rgb[i * 3 + 2] = dac_to_8bit(e.blue);
  }
  // libpng gets pointers into rgb, not copies, so rgb must live until png_write_png is done. Row 1
  // starts at byte 320 * 3 = 960.
  std::vector<png_bytep> rows(kHeight);
  for (int y = 0; y < kHeight; ++y) rows[y] = rgb.data() + y * kWidth * 3;
  std::string out;

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A libpng error jumps back to setjmp and enters this branch. If png is null, info is null too,
  // and the test stops before png_jmpbuf could use it. rgb, rows and out are built before the jump
  // point, so a jump skips none of their destructors.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("PNG encoding failed");
  }
  png_set_write_fn(png, &out, append_png_bytes, nullptr);
  png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string screen_raw(const pc::Pc& pc) {
  auto screen = pc.vga.shown_screen();
  return std::string(reinterpret_cast<const char*>(screen.data()), screen.size());
}

std::string text_utf8(const pc::Pc& pc) {
  std::string out;
  for (int row = 0; row < pc::TextMemory::kRows; ++row) {
    for (int column = 0; column < pc::TextMemory::kColumns; ++column) {
      append_cp437_as_utf8(out, pc.text.character(column, row));
    }
    out += '\n';
  }
  return out;
}

namespace {

std::string system_reason() {
  return std::strerror(errno);
}

// Callers rely on this never returning: they go straight on after it as if the failure were ruled
// out.
[[noreturn]] void cannot_write(const std::string& path, const std::string& reason) {
  throw DumpError("cannot write " + quoted_input(path) + ": " + reason);
}

// Every byte to the descriptor; false with errno set when the system refuses some.
bool write_all(int fd, const std::string& bytes) {
  for (std::size_t at = 0; at < bytes.size();) {
    // write may take only a part: if 4,096 of 10,000 bytes are accepted, the next pass starts at
    // 4,096. An interruption before any byte was taken is tried again.
    ssize_t n = ::write(fd, bytes.data() + at, bytes.size() - at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += std::size_t(n);
  }
  return true;
}

void write_through(const std::string& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) cannot_write(path, system_reason());
  bool written = write_all(fd, bytes);
  // The reason is read before close, which may change errno. A close error counts only after a
  // full write, so the first failure is the one told.
  std::string reason = system_reason();
  if (::close(fd) != 0 && written) {
    written = false;
    reason = system_reason();
  }
  if (!written) cannot_write(path, reason);
}

// A new file in the target's folder, then renamed over it: the old file stays whole until the
// new one is complete. The new file takes the old one's permissions, or the usual ones.
void replace_whole(const std::string& path, const std::string& bytes, const struct stat* old) {
  // A name in the same folder keeps the rename within one file system, as rename requires.
  std::string temporary = path + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) cannot_write(path, system_reason());
  // mkstemp creates the file for its owner alone, so the mode must be set. For a new target under
  // umask 022 it is 0666 & ~022 = 0644.
  mode_t mode = old ? old->st_mode & 07777 : 0666 & ~current_umask();
  bool written = ::fchmod(fd, mode) == 0 && write_all(fd, bytes);
  std::string reason = system_reason();
  if (::close(fd) != 0 && written) {
    written = false;
    reason = system_reason();
  }
  if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
    written = false;
    reason = system_reason();
  }
  if (!written) {
    ::unlink(temporary.c_str());
    cannot_write(path, reason);
  }
}

}  // namespace

void write_file(const std::string& path, const std::string& bytes) {
  if (path == kStandardOutput) {
    // Text still in stdio's buffer must go out first, because write_all bypasses that buffer.
    std::fflush(stdout);
    if (!write_all(STDOUT_FILENO, bytes)) cannot_write(path, system_reason());
    return;
  }
  struct stat status;
  // lstat looks at a symlink itself, not at its target, so a link reaches write_through and stays
  // a link.
  if (::lstat(path.c_str(), &status) != 0) {
    if (errno != ENOENT) cannot_write(path, system_reason());
    return replace_whole(path, bytes, nullptr);
  }
  if (S_ISDIR(status.st_mode)) cannot_write(path, "it is a folder");
  if (S_ISREG(status.st_mode)) return replace_whole(path, bytes, &status);
  write_through(path, bytes);
}

void check_output_path(const std::string& path) {
  if (path.empty()) throw DumpError("an output file needs a name");
  if (path == kStandardOutput) return;
  struct stat status;
  if (::stat(path.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) cannot_write(path, "it is a folder");
    // A device or FIFO is opened in place, so its own permission counts. A regular file is
    // replaced by a rename, which needs a writable folder instead.
    if (!S_ISREG(status.st_mode)) {
      if (::access(path.c_str(), W_OK) != 0) cannot_write(path, system_reason());
      return;
    }
  } else if (errno != ENOENT && errno != ENOTDIR) {
    cannot_write(path, system_reason());
  }
  // A file that does not exist yet comes here too. A bare name such as out.png has an empty
  // parent, which stands for the current folder.
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) folder = ".";
  if (::stat(folder.c_str(), &status) != 0) {
    cannot_write(path, "no folder " + quoted_input(folder.string()) + ": " + system_reason());
  }
  if (!S_ISDIR(status.st_mode))
    cannot_write(path, quoted_input(folder.string()) + " is not a folder");
  if (::access(folder.c_str(), W_OK) != 0) {
    cannot_write(path, "folder " + quoted_input(folder.string()) + ": " + system_reason());
  }
}

}  // namespace host
