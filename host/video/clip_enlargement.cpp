/*
 * Makes a clip's 4:2:0 planes from a small BGRA picture by converting it twice at its own size and
 * then copying bytes. The constructor works out once, for each clip column, which source sample it
 * takes; convert runs both scalers into own_ and pairs_ and fills the clip's planes from them
 * through these tables. The two frames are scratch space overwritten by each convert, so one
 * object cannot serve two conversions at once.
 */
#include "host/video/clip_enlargement.h"

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <cstring>

#include "host/video/clip_encoder.h"

namespace host {

SwsContext* point_scaler(int width, int height, AVPixelFormat to) {
  // Point sampling: a 2 x 2 block's chroma is its own pixels' and no filter reaches into the
  // rows around it, so an enlarged pixel's colour stays inside it (a bilinear filter spread it
  // a row into its neighbours); it is also the faster conversion.
  SwsContext* scaler = sws_getContext(width, height, AV_PIX_FMT_BGRA, width, height, to, SWS_POINT,
                                      nullptr, nullptr, nullptr);
  if (!scaler) throw EncoderError("no conversion");
  // GBRP is planar RGB and has no YUV matrix to set. Otherwise the source is full range (1) and
  // the result limited range (0), while brightness 0 with contrast and saturation 1 << 16, which
  // is 1.0 in 16.16, leave the levels alone.
  if (to != AV_PIX_FMT_GBRP) {
    sws_setColorspaceDetails(scaler, sws_getCoefficients(SWS_CS_DEFAULT), 1,
                             sws_getCoefficients(SWS_CS_ITU709), 0, 0, 1 << 16, 1 << 16);
  }
  return scaler;
}

// The tests for zero come first, as the remainders divide by width and height. 320 x 200 in 1600 x
// 1200 gives 5 and 6 and fits; in 1600 x 1000 it gives 5 and 5, and the odd 5 is refused.
bool ClipEnlargement::fits(int width, int height, int clip_width, int clip_height) {
  return width > 0 && height > 0 && clip_width % width == 0 && clip_height % height == 0 &&
         (clip_height / height) % 2 == 0;
}

// Takes sizes that fits() accepts: the multiples are whole-number quotients and the tables divide
// by them.
ClipEnlargement::ClipEnlargement(int width, int height, int clip_width, int clip_height)
    : width_(width),
      height_(height),
      multiple_x_(clip_width / width),
      multiple_y_(clip_height / height),
      luma_columns_(std::size_t(clip_width)),
      chroma_columns_(std::size_t(clip_width / 2)) {
  for (int x = 0; x < clip_width; ++x) luma_columns_[std::size_t(x)] = x / multiple_x_;
  for (int i = 0; i < clip_width / 2; ++i) {
    // Chroma sample i covers clip columns 2i and 2i + 1. Enlarged by 5, sample 1 covers columns 2
    // and 3, both in pixel 0, and sample 2 covers 4 and 5, in pixels 0 and 1, so it takes pair 0.
    // The columns part only where 2i + 1 is a multiple of multiple_x_; right is then odd and left
    // even, so pair left / 2 is exactly those two pixels.
    int left = 2 * i / multiple_x_, right = (2 * i + 1) / multiple_x_;
    chroma_columns_[std::size_t(i)] = left == right ? Chroma{false, left} : Chroma{true, left / 2};
  }
  // The destructor does not run for a constructor that throws, so what was already allocated is
  // released here.
  try {
    own_scaler_ = point_scaler(width, height, AV_PIX_FMT_YUV444P);
    pairs_scaler_ = point_scaler(width, height, AV_PIX_FMT_YUV422P);
    own_ = av_frame_alloc();
    pairs_ = av_frame_alloc();
    if (!own_ || !pairs_) throw EncoderError("no memory");
    for (auto [frame, format] :
         {std::pair{own_, AV_PIX_FMT_YUV444P}, {pairs_, AV_PIX_FMT_YUV422P}}) {
      frame->format = format;
      frame->width = width;
      frame->height = height;
      if (av_frame_get_buffer(frame, 0) < 0) throw EncoderError("no frame");
    }
  } catch (...) {
    release();
    throw;
  }
}

ClipEnlargement::~ClipEnlargement() {
  release();
}

// Each of these calls accepts null, so this also works on a half-built object.
void ClipEnlargement::release() {
  sws_freeContext(own_scaler_);
  sws_freeContext(pairs_scaler_);
  own_scaler_ = pairs_scaler_ = nullptr;
  av_frame_free(&own_);
  av_frame_free(&pairs_);
}

// `pixels` holds width_ * height_ words with no gap between rows, as the pitch says.
void ClipEnlargement::convert(std::span<const std::uint32_t> pixels, AVFrame& clip) {
  const std::uint8_t* rows[1] = {reinterpret_cast<const std::uint8_t*>(pixels.data())};
  const int pitches[1] = {width_ * 4};
  sws_scale(own_scaler_, rows, pitches, 0, height_, own_->data, own_->linesize);
  sws_scale(pairs_scaler_, rows, pitches, 0, height_, pairs_->data, pairs_->linesize);
  const std::size_t luma_width = luma_columns_.size(), chroma_width = chroma_columns_.size();
  for (int y = 0; y < height_; ++y) {
    // Each source row makes multiple_y_ rows of luma, the same, and half as many of chroma.
    std::uint8_t* luma = clip.data[0] + std::ptrdiff_t(y) * multiple_y_ * clip.linesize[0];
    const std::uint8_t* own_luma = own_->data[0] + std::ptrdiff_t(y) * own_->linesize[0];
    for (std::size_t x = 0; x < luma_width; ++x) luma[x] = own_luma[luma_columns_[x]];
    // The first row is built sample by sample and the others are copies of it; enlarged by 6,
    // source row 1 fills clip rows 6 to 11 and chroma rows 3 to 5.
    for (int k = 1; k < multiple_y_; ++k)
      std::memcpy(luma + std::ptrdiff_t(k) * clip.linesize[0], luma, luma_width);
    for (int plane = 1; plane < 3; ++plane) {
      std::uint8_t* chroma =
          clip.data[plane] + std::ptrdiff_t(y) * (multiple_y_ / 2) * clip.linesize[plane];
      const std::uint8_t* own = own_->data[plane] + std::ptrdiff_t(y) * own_->linesize[plane];
      const std::uint8_t* pairs = pairs_->data[plane] + std::ptrdiff_t(y) * pairs_->linesize[plane];
      for (std::size_t i = 0; i < chroma_width; ++i) {
        const Chroma& from = chroma_columns_[i];
        chroma[i] = from.pair ? pairs[from.at] : own[from.at];
      }
      for (int k = 1; k < multiple_y_ / 2; ++k)
        std::memcpy(chroma + std::ptrdiff_t(k) * clip.linesize[plane], chroma, chroma_width);
    }
  }
}

}  // namespace host
