#include "host/video/clip_encoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cstring>

#include "host/common/time/retraces.h"

namespace host {

struct ClipEncoder::Format {
  const char* suffix;
  const char* container;
  const char* encoder;
  AVPixelFormat pixels;
  const char* options;  // the encoder's, as key=value:key=value
};

namespace {

constexpr AVPixelFormat kPictureFormat = AV_PIX_FMT_BGRA;

// x264's default preset (medium) and even superfast encode 1600 x 1200 at 70 frames a second
// slower than real time on two cores; ultrafast is faster (docs/PERFORMANCE.md).
// clang-format off
//  suffix   container encoder        pixels              options
constexpr ClipEncoder::Format kFormats[] = {
  {".mp4",  "mp4",    "libx264",      AV_PIX_FMT_YUV420P, "preset=ultrafast"},
  {".webm", "webm",   "libvpx-vp9",   AV_PIX_FMT_YUV420P, "deadline=realtime:cpu-used=8:row-mt=1:b=4M"},
};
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
  for (const Format& f : lossless ? kLosslessFormats : kFormats) {
    if (suffix == f.suffix) format = &f;
  }
  if (!format) throw EncoderError("no format for " + suffix);
  try {
    check(avformat_alloc_output_context2(&output_, nullptr, format->container, path.c_str()),
          "no container");
    open(*format);
    check(avio_open(&output_->pb, path.c_str(), AVIO_FLAG_WRITE), "cannot open");
    AVDictionary* muxer_options = nullptr;
    // The index first, so a browser plays the clip before it has all of it.
    if (std::strcmp(format->container, "mp4") == 0)
      av_dict_set(&muxer_options, "movflags", "+faststart", 0);
    int header = avformat_write_header(output_, &muxer_options);
    av_dict_free(&muxer_options);
    check(header, "header");
  } catch (...) {
    close();
    throw;
  }
}

ClipEncoder::~ClipEncoder() {
  close();
}

void ClipEncoder::close() {
  sws_freeContext(scaler_);
  scaler_ = nullptr;
  av_packet_free(&packet_);
  av_frame_free(&frame_);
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
  bool all_taken = av_dict_count(options) == 0;
  av_dict_free(&options);
  check(opened, "cannot open the encoder");
  if (!all_taken) fail("the encoder refused an option", AVERROR(EINVAL));

  stream_ = avformat_new_stream(output_, nullptr);
  if (!stream_) fail("no stream", AVERROR(ENOMEM));
  check(avcodec_parameters_from_context(stream_->codecpar, codec_), "stream");
  stream_->time_base = codec_->time_base;
  stream_->avg_frame_rate = codec_->framerate;

  frame_ = av_frame_alloc();
  packet_ = av_packet_alloc();
  if (!frame_ || !packet_) fail("no memory", AVERROR(ENOMEM));
  frame_->format = f.pixels;
  frame_->width = width_;
  frame_->height = height_;
  check(av_frame_get_buffer(frame_, 0), "no frame");
  if (f.pixels == AV_PIX_FMT_BGR0) return;
  scaler_ = sws_getContext(width_, height_, kPictureFormat, width_, height_, f.pixels, SWS_BILINEAR,
                           nullptr, nullptr, nullptr);
  if (!scaler_) fail("no conversion", AVERROR(EINVAL));
  // The 4:2:0 pictures are labelled BT.709 (as high definition is); the conversion's matrix
  // must match.
  if (!rgb) {
    sws_setColorspaceDetails(scaler_, sws_getCoefficients(SWS_CS_DEFAULT), 1,
                             sws_getCoefficients(SWS_CS_ITU709), 0, 0, 1 << 16, 1 << 16);
  }
}

void ClipEncoder::fill(std::span<const std::uint32_t> pixels) {
  check(av_frame_make_writable(frame_), "no frame");
  const std::uint8_t* rows[1] = {reinterpret_cast<const std::uint8_t*>(pixels.data())};
  const int pitches[1] = {width_ * 4};
  if (scaler_) {
    sws_scale(scaler_, rows, pitches, 0, height_, frame_->data, frame_->linesize);
    return;
  }
  for (int y = 0; y < height_; ++y) {
    std::memcpy(frame_->data[0] + std::ptrdiff_t(y) * frame_->linesize[0],
                rows[0] + std::ptrdiff_t(y) * pitches[0], std::size_t(pitches[0]));
  }
}

// Hands the encoder a frame (none: the end) and writes the packets it gives back.
void ClipEncoder::encode(const AVFrame* given) {
  check(avcodec_send_frame(codec_, given), "encoding");
  for (;;) {
    int got = avcodec_receive_packet(codec_, packet_);
    if (got == AVERROR(EAGAIN) || got == AVERROR_EOF) return;
    check(got, "encoding");
    av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
    packet_->stream_index = stream_->index;
    check(av_interleaved_write_frame(output_, packet_), "writing");
  }
}

void ClipEncoder::add(std::span<const std::uint32_t> pixels, bool changed, std::int64_t frames) {
  if (changed || frames_ == 0) fill(pixels);
  for (std::int64_t i = 0; i < frames; ++i) {
    frame_->pts = frames_++;
    encode(frame_);
  }
}

void ClipEncoder::finish() {
  encode(nullptr);
  check(av_write_trailer(output_), "the end");
  check(avio_closep(&output_->pb), "closing");
}

}  // namespace host
