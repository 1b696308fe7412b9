// A picture converted at its own size and then enlarged gives the samples libswscale's
// conversion of the enlarged picture gives, for any pixels.

#include "host/video/clip_enlargement.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavutil/frame.h>
#include <libswscale/swscale.h>
}

#include <cstdint>
#include <random>
#include <vector>

namespace host {
namespace {

// The caller owns the frame and releases it with av_frame_free.
AVFrame* frame_of(int width, int height) {
  AVFrame* frame = av_frame_alloc();
  frame->format = AV_PIX_FMT_YUV420P;
  frame->width = width;
  frame->height = height;
  // The buffer's size follows from the format, width and height, so those are set first. Alignment
  // 0 lets the library choose, so rows may be padded. EXPECT is used because ASSERT cannot return
  // from a function that yields a value.
  EXPECT_EQ(av_frame_get_buffer(frame, 0), 0);
  return frame;
}

TEST(ClipEnlargement, GivesTheConversionOfTheEnlargedPicture) {
  struct Case {
    int width, height, multiple_x, multiple_y;
  };
  // Odd multiples across make chroma samples that straddle two pixels; an odd width leaves
  // the last pixel unpaired.
  const Case cases[] = {{320, 200, 5, 6}, {320, 200, 2, 2}, {64, 40, 3, 4}, {33, 20, 7, 2}};
  // The fixed seed gives the same pictures on every run.
  std::mt19937 random(38);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " by " +
                 std::to_string(c.multiple_x) + "x" + std::to_string(c.multiple_y));
    const int clip_width = c.width * c.multiple_x, clip_height = c.height * c.multiple_y;
    ASSERT_TRUE(ClipEnlargement::fits(c.width, c.height, clip_width, clip_height));
    std::vector<std::uint32_t> picture(std::size_t(c.width) * c.height);
    // Random colours with the top byte held at FF.
    for (std::uint32_t& pixel : picture) pixel = random() | 0xFF000000;
    std::vector<std::uint32_t> enlarged(std::size_t(clip_width) * clip_height);
    for (int y = 0; y < clip_height; ++y) {
      for (int x = 0; x < clip_width; ++x) {
        // Integer division repeats each pixel: at 5 across, columns 5 to 9 all read picture column
        // 1.
        enlarged[std::size_t(y) * clip_width + x] =
            picture[std::size_t(y / c.multiple_y) * c.width + x / c.multiple_x];
      }
    }
    AVFrame* expected = frame_of(clip_width, clip_height);
    SwsContext* scaler = point_scaler(clip_width, clip_height, AV_PIX_FMT_YUV420P);
    const std::uint8_t* rows[1] = {reinterpret_cast<const std::uint8_t*>(enlarged.data())};
    const int pitches[1] = {clip_width * 4};
    sws_scale(scaler, rows, pitches, 0, clip_height, expected->data, expected->linesize);
    AVFrame* got = frame_of(clip_width, clip_height);
    ClipEnlargement(c.width, c.height, clip_width, clip_height).convert(picture, *got);
    for (int plane = 0; plane < 3; ++plane) {
      // Chroma planes have half the size each way; a clip 231 wide compares 115 columns.
      const int width = plane ? clip_width / 2 : clip_width;
      const int height = plane ? clip_height / 2 : clip_height;
      int wrong = 0;
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          // Rows are stepped by each frame's own linesize, which may exceed the width.
          wrong += expected->data[plane][y * expected->linesize[plane] + x] !=
                   got->data[plane][y * got->linesize[plane] + x];
        }
      }
      // One count per plane keeps a failure to one message instead of up to 1,920,000 for a 1600 x
      // 1200 plane.
      EXPECT_EQ(wrong, 0) << "plane " << plane;
    }
    sws_freeContext(scaler);
    av_frame_free(&expected);
    av_frame_free(&got);
  }
  // 1000 / 200 is 5 down, so a chroma row, which covers two clip rows, would straddle picture rows
  // at clip rows 4 and 5. The same multiple across is accepted above.
  EXPECT_FALSE(ClipEnlargement::fits(320, 200, 1600, 1000)) << "an odd multiple down";
}

}  // namespace
}  // namespace host
