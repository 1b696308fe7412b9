#include "host/common/screens/frame_crc.h"

#include "host/common/files/crc32.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

std::span<const std::uint8_t> bytes_of(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

TEST(FrameCrc, Crc32IsZlibs) {
  // zlib's check value, and the empty input.
  EXPECT_EQ(host::crc32(bytes_of("123456789")), 0xCBF43926u);
  EXPECT_EQ(host::crc32({}), 0u);
}

TEST(FrameCrc, LineNamesTheStepAndTheShownPagesCrc) {
  pc::Pc pc;  // a blank page: 64,000 zero bytes
  EXPECT_EQ(host::frame_crc_line(7, pc), "zorban step 7 crc32 7dc291ab");
}

}  // namespace
