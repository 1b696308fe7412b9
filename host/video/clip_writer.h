#pragma once
// A clip file written through FFmpeg's libraries: one frame a retrace, at exactly 70.086 a
// second, the container and codec chosen by the file's suffix.
//   .mp4   H.264 (libx264, preset superfast), 4:2:0 in BT.709 colours; lossless: H.264 in RGB
//          (libx264rgb, qp 0)
//   .webm  VP9 (libvpx, real-time speed 8), 4:2:0 in BT.709 colours; lossless: VP9's lossless
//          mode in planar RGB
// MP4 keeps the rate exactly; WebM counts time in milliseconds, so there each frame's time is
// rounded to the nearest. The clip is written to a new file beside the target and renamed over
// it once finished; a writer destroyed unfinished removes its file.

#include <cstdint>
#include <memory>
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
  ClipWriter(const std::string& path, Size size, bool lossless);
  ~ClipWriter();
  ClipWriter(const ClipWriter&) = delete;
  ClipWriter& operator=(const ClipWriter&) = delete;

  // Adds the picture (size's BGRA words, row by row) as the next `frames` frames; `changed`
  // false when it is the picture of the last call.
  void add(std::span<const std::uint32_t> pixels, bool changed, std::int64_t frames);
  std::int64_t frames() const;
  // Writes the clip's end and puts the file in place.
  void finish();

 private:
  struct Encoder;
  std::unique_ptr<Encoder> encoder_;
};

}  // namespace host
