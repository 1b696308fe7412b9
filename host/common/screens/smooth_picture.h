#pragma once
// The smooth scaling of a screen, made on the processor in one pass: as if the picture were
// first enlarged by the largest whole multiple that fits (layout.h), with hard pixel edges,
// and that then stretched linearly to the destination's size. Only where two enlarged pixels
// meet does a destination pixel mix colours; everywhere else it is a source pixel's own.

#include <cstdint>
#include <span>
#include <vector>

#include "host/common/screens/layout.h"

namespace host {

class SmoothPicture {
 public:
  SmoothPicture(Size source, Size destination);

  Size destination() const { return destination_; }
  // `source` holds the source's opaque 32-bit pixels row by row (8 bits a channel, any order);
  // `destination` rows of destination().w pixels lie `pitch_pixels` apart.
  void scale(std::span<const std::uint32_t> source, std::uint32_t* destination, int pitch_pixels);

 private:
  // A destination column's or row's two source neighbours and the second one's weight in
  // 256ths.
  struct Tap {
    int first = 0;
    int second = 0;
    std::uint32_t weight = 0;
  };
  static std::vector<Tap> taps(int source, int multiple, int destination);

  Size source_;
  Size destination_;
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
  std::vector<std::uint32_t> widened_;  // each source row stretched to the destination's width
};

}  // namespace host
