/*
 * Checks that far references reach the bound program's own memory.
 */
#include "tests/program_test.h"

#include <gtest/gtest.h>

namespace zorban {
namespace {

using Instance = ProgramTest;

TEST_F(Instance, FarReferencesResolveThroughTheBoundSegments) {
  Far<FrameData> frame{near_in(&ds(), &ds().frame).off, kDataSegment};
  EXPECT_EQ(frame.get(), &ds().frame);
  EXPECT_STREQ(frame->szPcx, "panel.pcx");
  EXPECT_EQ(pc.far_ptr({5, kBackBufferSegment}, 1), &back_buffer()[5]);
  // Two bytes from offset 65535 would run past the segment's last byte.
  EXPECT_THROW(pc.far_ptr({65535, kBackBufferSegment}, 2), pc::ProgramFault);
}

}  // namespace
}  // namespace zorban
