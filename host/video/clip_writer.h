#pragma once
// A clip file: made by the clips' module (clip_module.h, loaded at the first clip; its encoder
// in clip_encoder.h), written to a new file beside the target and renamed over it once
// finished. A writer destroyed unfinished removes its file, so no broken clip is ever left.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "host/common/screens/layout.h"

namespace host {

struct ClipError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Before a run: throws ClipError when the path has neither suffix or cannot be written.
void check_clip_path(const std::string& path);
// Throws ClipError when the size is too small, too large or odd.
void check_clip_size(Size size);

class ClipWriter {
 public:
  // Throws ClipError when the module cannot be loaded or the encoder cannot start.
  ClipWriter(const std::string& path, Size size, bool lossless);
  ~ClipWriter();
  ClipWriter(const ClipWriter&) = delete;
  ClipWriter& operator=(const ClipWriter&) = delete;

  // Adds the picture (BGRA words, row by row, at the clip's size or a whole fraction of it) as
  // the next `frames` frames; `changed` false when it is the picture of the last call.
  void add(std::span<const std::uint32_t> pixels, Size size, bool changed, std::int64_t frames);
  std::int64_t frames() const { return frames_; }
  // Writes the clip's end and puts the file in place.
  void finish();

 private:
  [[noreturn]] void fail(const std::string& why) const;

  std::string path_;
  std::string temporary_;
  void* clip_ = nullptr;
  std::int64_t frames_ = 0;
  bool finished_ = false;
};

}  // namespace host
