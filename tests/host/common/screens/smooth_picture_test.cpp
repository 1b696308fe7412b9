#include "host/common/screens/smooth_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace host {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

// Every channel of the pixel within one of `level`.
bool grey_near(std::uint32_t pixel, int level) {
  for (int shift : {0, 8, 16})
    if (std::abs(int(pixel >> shift & 0xFF) - level) > 1) return false;
  return true;
}

TEST(SmoothPicture, AWholeMultipleIsThePixelsEnlargedWithNothingMixed) {
  const std::vector<std::uint32_t> source = {0xFF102030, 0xFF405060, 0xFF708090,
                                             0xFFA0B0C0, 0xFFD0E0F0, 0xFF010203};
  SmoothPicture picture({3, 2}, {6, 6});
  std::vector<std::uint32_t> out(36);
  picture.scale(source, out.data(), 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x)
      EXPECT_EQ(out[y * 6 + x], source[y / 3 * 3 + x / 2]) << x << "," << y;
}

// Two pixels, black then white, on a line of five: enlarged twice (four fit, six do not), so
// the stretch of four to five mixes only the middle pixel, where the two enlarged pixels meet.
TEST(SmoothPicture, OnlyWhereEnlargedPixelsMeetAreColoursMixed) {
  struct Case {
    const char* name;
    Size source;
    Size destination;
    int pitch;
  };
  const Case cases[] = {{"across", {2, 1}, {5, 1}, 5}, {"down", {1, 2}, {1, 5}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SmoothPicture picture(c.source, c.destination);
    std::vector<std::uint32_t> out(std::size_t(c.pitch) * c.destination.h, 0x12345678);
    picture.scale(std::vector<std::uint32_t>{kBlack, kWhite}, out.data(), c.pitch);
    int step = c.destination.w > 1 ? 1 : c.pitch;
    EXPECT_EQ(out[0], kBlack);
    EXPECT_EQ(out[step], kBlack);
    EXPECT_TRUE(grey_near(out[2 * step], 128)) << std::hex << out[2 * step];
    EXPECT_EQ(out[3 * step], kWhite);
    EXPECT_EQ(out[4 * step], kWhite);
    if (c.pitch > c.destination.w) {
      EXPECT_EQ(out[1], 0x12345678u) << "past the row";
    }
  }
}

}  // namespace
}  // namespace host
