/*
 * Turns 32-bit pictures into an encoded clip on two threads. The caller's add() converts a changed
 * picture in fill() and queues a reference to it in give(); the encoder's thread takes the jobs in
 * encode_jobs() and passes their frames through encode() to the muxer. mutex_ guards the queue,
 * the end flags and failure_, which keeps an error of the encoder's thread until fill(), give() or
 * finish() rethrows it. finish() must come after the last add(), as it writes the end of the file;
 * without it, close() drops the queued jobs.
 */
#include "host/video/clip_encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cstring>

#include "host/common/time/retraces.h"
#include "host/video/clip_enlargement.h"

namespace host {

struct ClipEncoder::Format {
  const char* suffix;
  const char* container;
  const char* encoder;
  AVPixelFormat pixels;
  const char* options;  // the encoder's, as key=value:key=value
};

namespace {

// x264's default preset (medium) and even superfast encode 1600 x 1200 at 70 frames a second
// slower than real time on two cores; ultrafast is faster (docs/PERFORMANCE.md). libvpx's
// fastest real-time speed is 9, which FFmpeg's cpu-used does not reach; its older name, speed,
// does. VP9 at constant quality 40 (b=0) keeps the pixels' edges about as well as x264's
// default quality does; 4 Mbit/s blurred them. Error resilience leaves out the probabilities'
// adaptation from frame to frame, a serial step of each frame's encoding.
constexpr const char* kVp9Options =
    "deadline=realtime:speed=9:row-mt=1:error-resilient=1:crf=40:b=0";
// clang-format off
//  suffix   container encoder        pixels              options
constexpr ClipEncoder::Format kFormats[] = {
  {".mp4",  "mp4",    "libx264",      AV_PIX_FMT_YUV420P, "preset=ultrafast"},
  {".webm", "webm",   "libvpx-vp9",   AV_PIX_FMT_YUV420P, kVp9Options},
};
// BGR0 lays a pixel's bytes out as blue, green, red and one unused, so fill() copies the rows
// without converting them.
constexpr ClipEncoder::Format kLosslessFormats[] = {
  {".mp4",  "mp4",    "libx264rgb",   AV_PIX_FMT_BGR0,    "preset=ultrafast:qp=0"},
  {".webm", "webm",   "libvpx-vp9",   AV_PIX_FMT_GBRP,    "deadline=realtime:cpu-used=8:row-mt=1:lossless=1"},
};
// clang-format on

std::string av_reason(int error) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(error, text, sizeof text);
  return text;
}

[[noreturn]] void fail(const std::string& what, int error) {
  throw EncoderError(what + ": " + av_reason(error));
}

void check(int result, const char* what) {
  if (result < 0) fail(what, result);
}

}  // namespace

ClipEncoder::ClipEncoder(const std::string& path, const std::string& suffix, int width, int height,
                         bool lossless)
    : width_(width), height_(height) {
  // The libraries' own reports would fill the terminal; their errors come back as results.
  av_log_set_level(AV_LOG_QUIET);
  const Format* format = nullptr;
  // Both tables must have the same length: the conditional then yields an array the loop can walk,
  // while different lengths would give a bare pointer and not compile.
  for (const Format& f : lossless ? kLosslessFormats : kFormats) {
    if (suffix == f.suffix) format = &f;
  }
  if (!format) throw EncoderError("no format for " + suffix);
  try {
    check(avformat_alloc_output_context2(&output_, nullptr, format->container, path.c_str()),
          "no container");
    // The encoder is opened before the file, so a missing encoder or a refused option leaves an
    // existing file at the path untouched.
    open(*format);
    check(avio_open(&output_->pb, path.c_str(), AVIO_FLAG_WRITE), "cannot open");
    AVDictionary* muxer_options = nullptr;
    // The index first, so a browser plays the clip before it has all of it.
    if (std::strcmp(format->container, "mp4") == 0)
      av_dict_set(&muxer_options, "movflags", "+faststart", 0);
    int header = avformat_write_header(output_, &muxer_options);
    av_dict_free(&muxer_options);
    check(header, "header");
    encoding_ = std::thread([this] { encode_jobs(); });
  } catch (...) {
    // A constructor that throws gets no destructor call, so what was made so far is freed here.
    close();
    throw;
  }
}

ClipEncoder::~ClipEncoder() {
  close();
}

// Works from any stage of construction and after finish(), as the freeing calls accept null. The
// thread is stopped first because it uses the codec, the packet and the output; freeing the format
// context would not close the file, so that is done before.
void ClipEncoder::close() {
  end_encoding(true);
  enlargement_.reset();
  for (Job& job : jobs_) av_frame_free(&job.picture);
  jobs_.clear();
  sws_freeContext(scaler_);
  scaler_ = nullptr;
  av_packet_free(&packet_);
  for (AVFrame*& picture : pictures_) av_frame_free(&picture);
  avcodec_free_context(&codec_);
  if (output_ && output_->pb) avio_closep(&output_->pb);
  avformat_free_context(output_);
  output_ = nullptr;
}

void ClipEncoder::open(const Format& f) {
  const AVCodec* found = avcodec_find_encoder_by_name(f.encoder);
  if (!found) throw EncoderError(std::string("this FFmpeg has no encoder ") + f.encoder);
  codec_ = avcodec_alloc_context3(found);
  if (!codec_) fail("no memory", AVERROR(ENOMEM));
  codec_->width = width_;
  codec_->height = height_;
  codec_->pix_fmt = f.pixels;
  codec_->framerate = {kRetraceRate.per, kRetraceRate.seconds};
  codec_->time_base = {kRetraceRate.seconds, kRetraceRate.per};
  codec_->thread_count = 0;
  bool rgb = f.pixels != AV_PIX_FMT_YUV420P;
  codec_->colorspace = rgb ? AVCOL_SPC_RGB : AVCOL_SPC_BT709;
  codec_->color_range = rgb ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
  codec_->color_primaries = AVCOL_PRI_BT709;
  codec_->color_trc = rgb ? AVCOL_TRC_IEC61966_2_1 : AVCOL_TRC_BT709;
  if (output_->oformat->flags & AVFMT_GLOBALHEADER) codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  AVDictionary* options = nullptr;
  check(av_dict_parse_string(&options, f.options, "=", ":", 0), "options");
  int opened = avcodec_open2(codec_, found, &options);
  // avcodec_open2 leaves the options it did not recognise in the dictionary, so a misspelt one is
  // caught here instead of being ignored.
  bool all_taken = av_dict_count(options) == 0;
  av_dict_free(&options);
  check(opened, "cannot open the encoder");
  if (!all_taken) fail("the encoder refused an option", AVERROR(EINVAL));

  stream_ = avformat_new_stream(output_, nullptr);
  if (!stream_) fail("no stream", AVERROR(ENOMEM));
  check(avcodec_parameters_from_context(stream_->codecpar, codec_), "stream");
  stream_->time_base = codec_->time_base;
  stream_->avg_frame_rate = codec_->framerate;

  packet_ = av_packet_alloc();
  if (!packet_) fail("no memory", AVERROR(ENOMEM));
  for (AVFrame*& picture : pictures_) {
    picture = av_frame_alloc();
    if (!picture) fail("no memory", AVERROR(ENOMEM));
    picture->format = f.pixels;
    picture->width = width_;
    picture->height = height_;
    check(av_frame_get_buffer(picture, 0), "no frame");
  }
  if (f.pixels != AV_PIX_FMT_BGR0) scaler_ = point_scaler(width_, height_, f.pixels);
}

std::span<const std::uint32_t> ClipEncoder::enlarged(std::span<const std::uint32_t> pixels,
                                                     int width, int height) {
  enlarged_.resize(std::size_t(width_) * std::size_t(height_));
  // Both divisions are exact, as fill() has checked. For a 320x200 picture in a 1600x1200 clip the
  // multiples are 5 and 6, so pixel (12, 13) comes from (2, 2).
  int multiple_x = width_ / width, multiple_y = height_ / height;
  for (int y = 0; y < height_; ++y) {
    const std::uint32_t* from = pixels.data() + std::ptrdiff_t(y / multiple_y) * width;
    std::uint32_t* to = enlarged_.data() + std::ptrdiff_t(y) * width_;
    for (int x = 0; x < width_; ++x) to[x] = from[x / multiple_x];
  }
  return enlarged_;
}

AVFrame* ClipEncoder::fill(std::span<const std::uint32_t> pixels, int width, int height) {
  // The sizes are tested for zero first, so the remainders cannot divide by it. A width of 640 in
  // a clip of 1600 leaves 320 over and is refused.
  if (width <= 0 || height <= 0 || width_ % width || height_ % height) {
    throw EncoderError("a picture of " + std::to_string(width) + "x" + std::to_string(height) +
                       " is no whole fraction of the clip's size");
  }
  // Takes the picture that was not filled last, as the last one may still be queued.
  AVFrame* picture = pictures_[last_ == pictures_[0] ? 1 : 0];
  {
    std::unique_lock lock(mutex_);
    // A picture is writable once no job and no codec holds a reference to its pixels. When every
    // picture changes, this wait holds the caller to the encoder's pace.
    changed_.wait(lock, [&] { return failure_ || av_frame_is_writable(picture); });
    if (failure_) std::rethrow_exception(failure_);
  }
  if (width != width_ || height != height_) {
    if (codec_->pix_fmt == AV_PIX_FMT_YUV420P &&
        ClipEnlargement::fits(width, height, width_, height_)) {
      if (!enlargement_ || !enlargement_->takes(width, height))
        enlargement_ = std::make_unique<ClipEnlargement>(width, height, width_, height_);
      enlargement_->convert(pixels, *picture);
      return picture;
    }
    pixels = enlarged(pixels, width, height);
  }
  const std::uint8_t* rows[1] = {reinterpret_cast<const std::uint8_t*>(pixels.data())};
  const int pitches[1] = {width_ * 4};
  if (scaler_) {
    sws_scale(scaler_, rows, pitches, 0, height_, picture->data, picture->linesize);
  } else {
    for (int y = 0; y < height_; ++y) {
      std::memcpy(picture->data[0] + std::ptrdiff_t(y) * picture->linesize[0],
                  rows[0] + std::ptrdiff_t(y) * pitches[0], std::size_t(pitches[0]));
    }
  }
  return picture;
}

void ClipEncoder::give(AVFrame* picture, std::int64_t frames) {
  // The clone shares the pixels but has fields of its own, so the encoder's thread can set its pts
  // without touching the caller's frame.
  AVFrame* reference = av_frame_clone(picture);
  if (!reference) fail("no memory", AVERROR(ENOMEM));
  {
    std::lock_guard lock(mutex_);
    if (failure_) {
      av_frame_free(&reference);
      std::rethrow_exception(failure_);
    }
    // A pts is the frame's number in the clip, as one tick of the codec's time base is one frame:
    // jobs of 3, 1 and 5 frames start at 0, 3 and 4.
    jobs_.push_back({reference, frames_, frames});
  }
  changed_.notify_all();
  frames_ += frames;
}

// The encoder's thread: each job's frames in turn, until the end or a failure.
void ClipEncoder::encode_jobs() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [this] { return ending_ || !jobs_.empty(); });
      if (abandoned_ || jobs_.empty()) return;
      job = jobs_.front();
      jobs_.pop_front();
    }
    std::exception_ptr failure;
    try {
      for (std::int64_t i = 0; i < job.frames && !abandoned(); ++i) {
        job.picture->pts = job.first + i;
        encode(job.picture);
      }
    } catch (...) {
      failure = std::current_exception();
    }
    {
      // The reference is dropped under the lock that fill() waits with; otherwise the wake-up
      // could fall between fill()'s test and its sleep and be lost.
      std::lock_guard lock(mutex_);
      av_frame_free(&job.picture);
      failure_ = failure;
    }
    changed_.notify_all();
    if (failure) return;
  }
}

bool ClipEncoder::abandoned() {
  std::lock_guard lock(mutex_);
  return abandoned_;
}

// Hands the encoder a frame (none: the end) and writes the packets it gives back.
void ClipEncoder::encode(const AVFrame* given) {
  check(avcodec_send_frame(codec_, given), "encoding");
  for (;;) {
    int got = avcodec_receive_packet(codec_, packet_);
    // EAGAIN means the encoder wants another frame before it gives a packet, and EOF that it has
    // been flushed.
    if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
    check(got, "encoding");
    // Writing the header may change the stream's time base: in WebM's milliseconds, frame 2 at
    // about 28.54 becomes 29.
    av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
    packet_->stream_index = stream_->index;
    check(av_interleaved_write_frame(output_, packet_), "writing");
  }
}

// Lets the encoder's thread finish the jobs given (or, abandoned, drop them) and waits for it.
void ClipEncoder::end_encoding(bool abandon) {
  if (!encoding_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
    abandoned_ = abandon;
  }
  changed_.notify_all();
  encoding_.join();
}

void ClipEncoder::add(std::span<const std::uint32_t> pixels, int width, int height, bool changed,
                      std::int64_t frames) {
  // The first picture is converted even when it is passed as unchanged. With 0 frames a picture is
  // kept for a later add() but not queued.
  if (changed || !last_) last_ = fill(pixels, width, height);
  if (frames > 0) give(last_, frames);
}

void ClipEncoder::finish() {
  end_encoding(false);
  // After the join no other thread touches this state, so no lock is needed. The null frame then
  // flushes the packets the encoder still holds, which must be written before the trailer.
  if (failure_) std::rethrow_exception(failure_);
  encode(nullptr);
  check(av_write_trailer(output_), "the end");
  check(avio_closep(&output_->pb), "closing");
}

}  // namespace host
