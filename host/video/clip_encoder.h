#pragma once
// The clip's encoding through FFmpeg's libraries, one frame a retrace at exactly 70.086 a
// second, the container and codec chosen by the file's suffix:
//   .mp4   H.264 (libx264, preset ultrafast), 4:2:0 in BT.709 colours; lossless: H.264 in RGB
//          (libx264rgb, qp 0)
//   .webm  VP9 (libvpx, real-time speed 8), 4:2:0 in BT.709 colours; lossless: VP9's lossless
//          mode in planar RGB
// MP4 keeps the rate exactly; WebM counts time in milliseconds, so there each frame's time is
// rounded to the nearest. Part of the clips' module (clip_module.h).

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

extern "C" {
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;
}

namespace host {

// What failed and the library's reason.
struct EncoderError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ClipEncoder {
 public:
  ClipEncoder(const std::string& path, const std::string& suffix, int width, int height,
              bool lossless);
  ~ClipEncoder();
  ClipEncoder(const ClipEncoder&) = delete;
  ClipEncoder& operator=(const ClipEncoder&) = delete;

  std::int64_t pixel_count() const { return std::int64_t(width_) * height_; }
  void add(std::span<const std::uint32_t> pixels, bool changed, std::int64_t frames);
  void finish();

  // A suffix's container, encoder, pixel format and the encoder's options.
  struct Format;

 private:
  void open(const Format& format);
  void fill(std::span<const std::uint32_t> pixels);
  void encode(const AVFrame* frame);
  void close();

  int width_;
  int height_;
  AVFormatContext* output_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVStream* stream_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  SwsContext* scaler_ = nullptr;
  std::int64_t frames_ = 0;
};

}  // namespace host
