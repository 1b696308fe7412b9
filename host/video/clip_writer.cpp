#include "host/video/clip_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "host/common/files/quote.h"
#include "host/common/files/write_file.h"
#include "host/common/time/retraces.h"

namespace host {

namespace {

constexpr Size kSmallest{64, 64};
constexpr Size kLargest{7680, 4320};
constexpr AVPixelFormat kPictureFormat = AV_PIX_FMT_BGRA;

struct Format {
  const char* suffix;
  const char* container;
  const char* encoder;
  AVPixelFormat pixels;
  const char* options;  // the encoder's, as key=value:key=value
};

// clang-format off
//  suffix   container encoder        pixels              options
constexpr Format kFormats[] = {
  {".mp4",  "mp4",    "libx264",      AV_PIX_FMT_YUV420P, "preset=superfast"},
  {".webm", "webm",   "libvpx-vp9",   AV_PIX_FMT_YUV420P, "deadline=realtime:cpu-used=8:row-mt=1:b=4M"},
};
constexpr Format kLosslessFormats[] = {
  {".mp4",  "mp4",    "libx264rgb",   AV_PIX_FMT_BGR0,    "preset=ultrafast:qp=0"},
  {".webm", "webm",   "libvpx-vp9",   AV_PIX_FMT_GBRP,    "deadline=realtime:cpu-used=8:row-mt=1:lossless=1"},
};
// clang-format on

const Format* format_of(const std::string& path, bool lossless) {
  std::string suffix = std::filesystem::path(path).extension().string();
  for (const Format& f : lossless ? kLosslessFormats : kFormats) {
    if (suffix == f.suffix) return &f;
  }
  return nullptr;
}

std::string av_reason(int error) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(error, text, sizeof text);
  return text;
}

mode_t current_umask() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace

void check_clip_path(const std::string& path) {
  if (!format_of(path, false)) {
    throw ClipError("--video " + quoted_path(path) +
                    ": the name must end in .mp4 (H.264) or .webm (VP9)");
  }
  struct stat status;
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
  if (size.w < kSmallest.w || size.h < kSmallest.h || size.w > kLargest.w || size.h > kLargest.h ||
      size.w % 2 || size.h % 2) {
    throw ClipError("--video-size " + std::to_string(size.w) + "x" + std::to_string(size.h) +
                    ": width and height must be even, from " + std::to_string(kSmallest.w) + "x" +
                    std::to_string(kSmallest.h) + " to " + std::to_string(kLargest.w) + "x" +
                    std::to_string(kLargest.h));
  }
}

struct ClipWriter::Encoder {
  std::string path;
  std::string temporary;
  AVFormatContext* output = nullptr;
  AVCodecContext* codec = nullptr;
  AVStream* stream = nullptr;
  AVFrame* frame = nullptr;
  AVPacket* packet = nullptr;
  SwsContext* scaler = nullptr;
  std::int64_t frames = 0;
  bool finished = false;

  ~Encoder() { close(); }

  void close() {
    sws_freeContext(scaler);
    scaler = nullptr;
    av_packet_free(&packet);
    av_frame_free(&frame);
    avcodec_free_context(&codec);
    if (output && output->pb) avio_closep(&output->pb);
    avformat_free_context(output);
    output = nullptr;
  }

  [[noreturn]] void fail(const std::string& what, int error) const {
    throw ClipError("cannot write " + quoted_path(path) + ": " + what + ": " + av_reason(error));
  }
  void check(int result, const char* what) const {
    if (result < 0) fail(what, result);
  }

  void make_temporary() {
    temporary = path + ".XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
      throw ClipError("cannot write " + quoted_path(path) + ": " + std::strerror(errno));
    }
    ::fchmod(fd, 0666 & ~current_umask());
    ::close(fd);
  }

  void open(const Format& f, Size size) {
    check(avformat_alloc_output_context2(&output, nullptr, f.container, temporary.c_str()),
          "no container");
    const AVCodec* found = avcodec_find_encoder_by_name(f.encoder);
    if (!found) {
      throw ClipError("cannot write " + quoted_path(path) + ": this FFmpeg has no encoder " +
                      f.encoder);
    }
    codec = avcodec_alloc_context3(found);
    if (!codec) fail("no memory", AVERROR(ENOMEM));
    codec->width = size.w;
    codec->height = size.h;
    codec->pix_fmt = f.pixels;
    codec->framerate = {kRetraceRate.per, kRetraceRate.seconds};
    codec->time_base = {kRetraceRate.seconds, kRetraceRate.per};
    codec->thread_count = 0;
    bool rgb = f.pixels != AV_PIX_FMT_YUV420P;
    codec->colorspace = rgb ? AVCOL_SPC_RGB : AVCOL_SPC_BT709;
    codec->color_range = rgb ? AVCOL_RANGE_JPEG : AVCOL_RANGE_MPEG;
    codec->color_primaries = AVCOL_PRI_BT709;
    codec->color_trc = rgb ? AVCOL_TRC_IEC61966_2_1 : AVCOL_TRC_BT709;
    if (output->oformat->flags & AVFMT_GLOBALHEADER) codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    check(av_dict_parse_string(&options, f.options, "=", ":", 0), "options");
    int opened = avcodec_open2(codec, found, &options);
    bool all_taken = av_dict_count(options) == 0;
    av_dict_free(&options);
    check(opened, "cannot open the encoder");
    if (!all_taken) fail("the encoder refused an option", AVERROR(EINVAL));

    stream = avformat_new_stream(output, nullptr);
    if (!stream) fail("no stream", AVERROR(ENOMEM));
    check(avcodec_parameters_from_context(stream->codecpar, codec), "stream");
    stream->time_base = codec->time_base;
    stream->avg_frame_rate = codec->framerate;
    check(avio_open(&output->pb, temporary.c_str(), AVIO_FLAG_WRITE), "cannot open");
    AVDictionary* muxer_options = nullptr;
    if (std::strcmp(f.container, "mp4") == 0)
      av_dict_set(&muxer_options, "movflags", "+faststart", 0);
    int header = avformat_write_header(output, &muxer_options);
    av_dict_free(&muxer_options);
    check(header, "header");

    frame = av_frame_alloc();
    packet = av_packet_alloc();
    if (!frame || !packet) fail("no memory", AVERROR(ENOMEM));
    frame->format = f.pixels;
    frame->width = size.w;
    frame->height = size.h;
    check(av_frame_get_buffer(frame, 0), "no frame");
    if (f.pixels != AV_PIX_FMT_BGR0) {
      scaler = sws_getContext(size.w, size.h, kPictureFormat, size.w, size.h, f.pixels,
                              SWS_BILINEAR, nullptr, nullptr, nullptr);
      if (!scaler) fail("no conversion", AVERROR(EINVAL));
      if (!rgb) {
        // The 4:2:0 pictures are labelled BT.709 (as high definition is); the conversion's
        // matrix must match.
        sws_setColorspaceDetails(scaler, sws_getCoefficients(SWS_CS_DEFAULT), 1,
                                 sws_getCoefficients(SWS_CS_ITU709), 0, 0, 1 << 16, 1 << 16);
      }
    }
  }

  void fill(std::span<const std::uint32_t> pixels) {
    check(av_frame_make_writable(frame), "no frame");
    const std::uint8_t* rows[1] = {reinterpret_cast<const std::uint8_t*>(pixels.data())};
    const int pitches[1] = {frame->width * 4};
    if (scaler) {
      sws_scale(scaler, rows, pitches, 0, frame->height, frame->data, frame->linesize);
      return;
    }
    for (int y = 0; y < frame->height; ++y) {
      std::memcpy(frame->data[0] + std::ptrdiff_t(y) * frame->linesize[0],
                  rows[0] + std::ptrdiff_t(y) * pitches[0], std::size_t(pitches[0]));
    }
  }

  // Hands the encoder a frame (none: the end) and writes the packets it gives back.
  void encode(const AVFrame* given) {
    check(avcodec_send_frame(codec, given), "encoding");
    for (;;) {
      int got = avcodec_receive_packet(codec, packet);
      if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
      check(got, "encoding");
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      check(av_interleaved_write_frame(output, packet), "writing");
    }
  }
};

ClipWriter::ClipWriter(const std::string& path, Size size, bool lossless)
    : encoder_(std::make_unique<Encoder>()) {
  // The libraries' own reports would fill the terminal; their errors come back as results.
  av_log_set_level(AV_LOG_QUIET);
  check_clip_path(path);
  check_clip_size(size);
  encoder_->path = path;
  encoder_->make_temporary();
  try {
    encoder_->open(*format_of(path, lossless), size);
  } catch (...) {
    encoder_->close();
    ::unlink(encoder_->temporary.c_str());
    throw;
  }
}

ClipWriter::~ClipWriter() {
  if (encoder_->finished) return;
  encoder_->close();
  ::unlink(encoder_->temporary.c_str());
}

void ClipWriter::add(std::span<const std::uint32_t> pixels, bool changed, std::int64_t frames) {
  Encoder& e = *encoder_;
  if (changed || e.frames == 0) e.fill(pixels);
  for (std::int64_t i = 0; i < frames; ++i) {
    e.frame->pts = e.frames++;
    e.encode(e.frame);
  }
}

std::int64_t ClipWriter::frames() const {
  return encoder_->frames;
}

void ClipWriter::finish() {
  Encoder& e = *encoder_;
  e.encode(nullptr);
  e.check(av_write_trailer(e.output), "the end");
  e.check(avio_closep(&e.output->pb), "closing");
  if (::rename(e.temporary.c_str(), e.path.c_str()) != 0) {
    throw ClipError("cannot write " + quoted_path(e.path) + ": " + std::strerror(errno));
  }
  e.finished = true;
}

}  // namespace host
