/*
 * Scales a picture in two passes, columns and then rows, from tables worked out once in the
 * constructor. Each tap names two source pixels and a weight, which folds the whole-multiple
 * enlargement and the linear stretch into one lookup, so the enlarged picture is never stored. The
 * first pass fills widened_, and the second reads it; as that buffer is shared between calls, one
 * object must not run two scales at once.
 */
#include "host/common/screens/smooth_picture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace host {

namespace {

// The mix of two opaque pixels, `weight` 256ths of the second, channel by channel.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
  std::uint32_t keep = 256 - weight;
  // Red and blue share one multiplication. The weights add up to 256, so a channel's product is at
  // most 255 x 256 and fits in 16 bits without reaching its neighbour. Mixing 0 and 255 at weight
  // 128 gives 127.
  std::uint32_t outer = ((a & 0xFF00FF) * keep + (b & 0xFF00FF) * weight) >> 8 & 0xFF00FF;
  std::uint32_t middle = ((a & 0x00FF00) * keep + (b & 0x00FF00) * weight) >> 8 & 0x00FF00;
  return 0xFF000000 | outer | middle;
}

}  // namespace

SmoothPicture::SmoothPicture(Size source, Size destination)
    : source_(source), destination_(destination), widened_(std::size_t(source.h) * destination.w) {
  Size step = sharp_step_size(source, destination);
  columns_ = taps(source.w, step.w / source.w, destination.w);
  rows_ = taps(source.h, step.h / source.h, destination.h);
}

// The linear stretch samples the enlarged picture at each destination pixel's centre.
std::vector<SmoothPicture::Tap> SmoothPicture::taps(int source, int multiple, int destination) {
  int enlarged = source * multiple;
  std::vector<Tap> taps(destination);
  for (int i = 0; i < destination; ++i) {
    // Stretching 2 pixels to 3 at multiple 1 gives -0.17, 0.5 and 1.17, clamped to 0, 0.5 and 1:
    // the middle pixel is an even mix, weight 128, and the ends are plain copies.
    double at = std::clamp((i + 0.5) * enlarged / destination - 0.5, 0.0, enlarged - 1.0);
    int left = int(at);
    int right = std::min(left + 1, enlarged - 1);
    Tap& t = taps[i];
    t.first = left / multiple;
    t.second = right / multiple;
    // Neighbours inside one enlarged source pixel have the same colour, so weight 0 lets scale
    // copy without mixing.
    t.weight = t.first == t.second ? 0 : std::uint32_t(std::lround((at - left) * 256));
  }
  return taps;
}

void SmoothPicture::scale(std::span<const std::uint32_t> source, std::uint32_t* destination,
                          int pitch_pixels) {
  const int width = destination_.w;
  for (int y = 0; y < source_.h; ++y) {
    const std::uint32_t* from = source.data() + std::size_t(y) * source_.w;
    std::uint32_t* to = widened_.data() + std::size_t(y) * width;
    for (int x = 0; x < width; ++x) {
      const Tap& t = columns_[x];
      to[x] = t.weight == 0 ? from[t.first] : mix(from[t.first], from[t.second], t.weight);
    }
  }
  for (int y = 0; y < destination_.h; ++y) {
    const Tap& t = rows_[y];
    const std::uint32_t* upper = widened_.data() + std::size_t(t.first) * width;
    const std::uint32_t* lower = widened_.data() + std::size_t(t.second) * width;
    // The pitch may exceed the width, as when a pane lies in a wider picture; only `width` pixels
    // of each row are written.
    std::uint32_t* to = destination + std::size_t(y) * pitch_pixels;
    if (t.weight == 0) {
      std::memcpy(to, upper, width * sizeof(std::uint32_t));
      continue;
    }
    for (int x = 0; x < width; ++x) to[x] = mix(upper[x], lower[x], t.weight);
  }
}

}  // namespace host
