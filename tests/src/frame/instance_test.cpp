#include "src/frame/instance.h"

#include <gtest/gtest.h>

namespace zorban {
namespace {

TEST(Instance, FarReferencesResolveThroughTheBoundSegments) {
  auto memory = std::make_unique<ProgramMemory>();
  pc::Pc pc;
  Binding binding(*memory, pc);
  Far<FrameData> frame{near_in(&ds(), &ds().frame).off, kDataSegment};
  EXPECT_EQ(frame.get(), &ds().frame);
  EXPECT_STREQ(frame->szPcx, "panel.pcx");
  EXPECT_EQ(pc.far_ptr({5, kBackBufferSegment}, 1), &back_buffer()[5]);
  EXPECT_THROW(pc.far_ptr({65535, kBackBufferSegment}, 2), std::out_of_range);
}

}  // namespace
}  // namespace zorban
