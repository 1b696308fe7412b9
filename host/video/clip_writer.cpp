/*
 * Checks a clip's settings, loads the encoder module and writes the clip through it under a
 * temporary name. The constructor creates the temporary file and opens the encoder on it, add
 * passes pictures on, and finish ends the clip and renames the file to its target. Until that
 * rename succeeds finished_ stays false, and the destructor deletes the temporary file.
 */
#include "host/video/clip_writer.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "host/common/files/data_dir.h"
#include "host/common/files/quote.h"
#include "host/common/files/write_file.h"
#include "host/video/clip_module.h"

namespace host {

namespace {

constexpr Size kSmallest{64, 64};
constexpr Size kLargest{7680, 4320};
constexpr const char* kSuffixes[] = {".mp4", ".webm"};

std::string suffix_of(const std::string& path) {
  return std::filesystem::path(path).extension().string();
}

// The module, loaded once; throws ClipError naming why it cannot be.
const ZorbanClipModule& clip_module() {
  struct Loaded {
    const ZorbanClipModule* table = nullptr;
    std::string why;
  };
  // Runs once, at the first call, and a failure is kept too: later calls throw the same reason
  // without trying again. The handle is not closed, so the table's functions stay loaded.
  static const Loaded loaded = [] {
    std::string file = module_dir() + "/" + kClipModuleFile;
    std::string cannot = "cannot make clips: the module " + quoted_path(file);
    // RTLD_NOW resolves the functions at once, so a missing one is reported here and not in the
    // middle of a clip.
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return Loaded{nullptr, cannot + " does not load: " + ::dlerror()};
    auto* entry =
        reinterpret_cast<const ZorbanClipModule* (*)()>(::dlsym(handle, kClipModuleEntry));
    // The version is compared before any function of the table is called, since their signatures
    // may differ between versions.
    if (!entry || entry()->version != kClipModuleVersion)
      return Loaded{nullptr, cannot + " is of another build"};
    return Loaded{entry(), ""};
  }();
  if (!loaded.table) throw ClipError(loaded.why);
  return *loaded.table;
}

}  // namespace

void check_clip_path(const std::string& path) {
  std::string suffix = suffix_of(path);
  // The match is exact, so .MP4 is refused.
  if (std::find(std::begin(kSuffixes), std::end(kSuffixes), suffix) == std::end(kSuffixes)) {
    throw ClipError("--video " + quoted_path(path) +
                    ": the name must end in .mp4 (H.264) or .webm (VP9)");
  }
  struct stat status;
  // A path that does not exist yet passes. Anything present must be a regular file, as the final
  // rename would put the clip in the place of a device or pipe.
  if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    throw ClipError("cannot write " + quoted_path(path) + ": a clip goes only to a regular file");
  }
  try {
    check_output_path(path);
  } catch (const DumpError& e) {
    throw ClipError(e.what());
  }
}

void check_clip_size(Size size) {
  // The limits themselves are allowed. Both sides are even because 4:2:0 keeps one chroma sample
  // for each 2 x 2 block.
  if (size.w < kSmallest.w || size.h < kSmallest.h || size.w > kLargest.w || size.h > kLargest.h ||
      size.w % 2 || size.h % 2) {
    throw ClipError("--video-size " + std::to_string(size.w) + "x" + std::to_string(size.h) +
                    ": width and height must be even, from " + std::to_string(kSmallest.w) + "x" +
                    std::to_string(kSmallest.h) + " to " + std::to_string(kLargest.w) + "x" +
                    std::to_string(kLargest.h));
  }
}

ClipWriter::ClipWriter(const std::string& path, Size size, bool lossless) : path_(path) {
  check_clip_path(path);
  check_clip_size(size);
  // The settings and the module are checked before a file is created, so these failures leave
  // nothing to remove.
  const ZorbanClipModule& module = clip_module();
  temporary_ = path + ".XXXXXX";
  // mkstemp replaces the X's in temporary_ itself and makes the file for its owner alone, hence
  // the fchmod to the usual mode. Being beside the target, the file can be renamed without
  // crossing file systems.
  int fd = ::mkstemp(temporary_.data());
  if (fd < 0) fail(std::strerror(errno));
  ::fchmod(fd, 0666 & ~current_umask());
  ::close(fd);
  char error[512] = {};
  // The temporary name no longer ends in the suffix, so the suffix is passed separately.
  clip_ = module.open(temporary_.c_str(), suffix_of(path).c_str(), size.w, size.h, lossless, error,
                      sizeof error);
  // No destructor follows a throw from here, so the file is removed by hand.
  if (!clip_) {
    ::unlink(temporary_.c_str());
    fail(error);
  }
}

ClipWriter::~ClipWriter() {
  if (clip_) clip_module().close(clip_);
  if (!finished_) ::unlink(temporary_.c_str());
}

void ClipWriter::fail(const std::string& why) const {
  throw ClipError("cannot write " + quoted_path(path_) + ": " + why);
}

void ClipWriter::add(std::span<const std::uint32_t> pixels, Size size, bool changed,
                     std::int64_t frames) {
  char error[512] = {};
  if (!clip_module().add(clip_, pixels.data(), size.w, size.h, changed, frames, error,
                         sizeof error)) {
    fail(error);
  }
  frames_ += frames;
}

void ClipWriter::finish() {
  char error[512] = {};
  if (!clip_module().finish(clip_, error, sizeof error)) fail(error);
  // Comes after the module has written the end, so the target's name never stands for a
  // half-written clip; if either step fails, an earlier file there is untouched.
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) fail(std::strerror(errno));
  finished_ = true;
}

}  // namespace host
