#pragma once
// The clip's encoding through FFmpeg's libraries, one frame a retrace at exactly 70.086 a
// second, the container and codec chosen by the file's suffix:
//   .mp4   H.264 (libx264, preset ultrafast), 4:2:0 in BT.709 colours; lossless: H.264 in RGB
//          (libx264rgb, qp 0)
//   .webm  VP9 (libvpx, real-time speed 9, constant quality 40), 4:2:0 in BT.709 colours;
//          lossless: VP9's lossless mode in planar RGB
// MP4 keeps the rate exactly; WebM counts time in milliseconds, so there each frame's time is
// rounded to the nearest. The encoder runs on a thread of its own, so the caller converts (and
// paints, and runs the PC for) the next picture while the last is encoded. Part of the clips'
// module (clip_module.h).

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern "C" {
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;
}

namespace host {

class ClipEnlargement;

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

  // The next `frames` frames of the picture, of width x height: the clip's size or a whole
  // fraction of it, each pixel enlarged (clip_enlargement.h).
  void add(std::span<const std::uint32_t> pixels, int width, int height, bool changed,
           std::int64_t frames);
  void finish();

  // A suffix's container, encoder, pixel format and the encoder's options.
  struct Format;

 private:
  // A picture for the encoder's thread: `frames` frames from `first` on.
  struct Job {
    AVFrame* picture;  // a reference of its own, freed by the encoder's thread
    std::int64_t first;
    std::int64_t frames;
  };

  void open(const Format& format);
  AVFrame* fill(std::span<const std::uint32_t> pixels, int width, int height);
  // The picture enlarged pixel by pixel to the clip's size, where no ClipEnlargement fits.
  std::span<const std::uint32_t> enlarged(std::span<const std::uint32_t> pixels, int width,
                                          int height);
  void give(AVFrame* picture, std::int64_t frames);
  void encode_jobs();
  bool abandoned();
  void encode(const AVFrame* frame);
  void end_encoding(bool abandon);
  void close();

  int width_;
  int height_;
  AVFormatContext* output_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVStream* stream_ = nullptr;
  // Two pictures: the caller fills one while the encoder's thread reads the other.
  AVFrame* pictures_[2] = {};
  AVFrame* last_ = nullptr;  // the picture filled last
  AVPacket* packet_ = nullptr;
  SwsContext* scaler_ = nullptr;
  std::unique_ptr<ClipEnlargement> enlargement_;
  std::vector<std::uint32_t> enlarged_;
  std::int64_t frames_ = 0;

  std::mutex mutex_;
  std::condition_variable changed_;  // a job given or done, or the end
  std::deque<Job> jobs_;
  bool ending_ = false;
  bool abandoned_ = false;
  std::exception_ptr failure_;
  std::thread encoding_;
};

}  // namespace host
