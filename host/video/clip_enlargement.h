#pragma once
// A picture a whole fraction of the clip's size, each pixel enlarged mx x my, made into the
// clip's 4:2:0 at its own size and then enlarged: the samples the conversion of the enlarged
// picture gives (libswscale's point-sampled conversion works row by row, each 2 x 2 block's
// chroma from its pair of pixels side by side), at a thirtieth of the work for 5 x 6. The
// conversion gives each pixel's own colours (4:4:4) and those of its pixels paired side by side
// (4:2:2); a chroma sample takes the first where its two columns lie in one enlarged pixel,
// the second where they straddle two. Only for an even my, where a chroma sample's two rows
// always lie in one enlarged pixel. Part of the clips' module (clip_module.h).

#include <cstdint>
#include <span>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
struct AVFrame;
struct SwsContext;
}

namespace host {

// The conversion of BGRA pictures of width x height to `to` at that size, point-sampled, in
// BT.709 colours where `to` is 4:2:0 (as the clips are labelled); throws EncoderError.
SwsContext* point_scaler(int width, int height, AVPixelFormat to);

class ClipEnlargement {
 public:
  // A picture of width x height enlarged to the clip's size; throws EncoderError when it cannot.
  ClipEnlargement(int width, int height, int clip_width, int clip_height);
  ~ClipEnlargement();
  ClipEnlargement(const ClipEnlargement&) = delete;
  ClipEnlargement& operator=(const ClipEnlargement&) = delete;

  static bool fits(int width, int height, int clip_width, int clip_height);
  bool takes(int width, int height) const { return width == width_ && height == height_; }
  // Fills `clip`, a 4:2:0 frame of the clip's size, with the picture enlarged.
  void convert(std::span<const std::uint32_t> pixels, AVFrame& clip);

 private:
  // A chroma sample's source: the pair of pixels `at` of the 4:2:2 conversion, or pixel `at` of
  // the 4:4:4 one.
  struct Chroma {
    bool pair;
    int at;
  };

  void release();

  int width_;
  int height_;
  int multiple_x_;
  int multiple_y_;
  std::vector<int> luma_columns_;
  std::vector<Chroma> chroma_columns_;
  SwsContext* own_scaler_ = nullptr;
  SwsContext* pairs_scaler_ = nullptr;
  AVFrame* own_ = nullptr;
  AVFrame* pairs_ = nullptr;
};

}  // namespace host
