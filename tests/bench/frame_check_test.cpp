#include "bench/frame_check.h"

#include <gtest/gtest.h>

namespace bench {
namespace {

class FrameCheck : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    frame_ = new CapturedFrame(capture_frame(kBenchFrame));
    sheets_ = new SpriteSheets(load_project_sheets());
  }
  static void TearDownTestSuite() {
    delete frame_;
    delete sheets_;
  }
  static CapturedFrame* frame_;
  static SpriteSheets* sheets_;
};

CapturedFrame* FrameCheck::frame_ = nullptr;
SpriteSheets* FrameCheck::sheets_ = nullptr;

TEST_F(FrameCheck, TheBuiltSpritesAndTheirRunsDrawTheProgramsFrame) {
  EXPECT_NO_THROW(check_form(*frame_, *compiled_form(*frame_, built_sprites())));
  EXPECT_NO_THROW(check_form(*frame_, *row_and_run_form(*frame_, *sheets_)));
}

// The last sprite drawn is drawn over by nothing, so a changed pixel of a row it draws shows.
TEST_F(FrameCheck, OneChangedPixelOfOneSpriteFailsTheCheck) {
  const Placement& last = frame_->placements.back();
  SpriteSheets changed = load_project_sheets();
  auto& rows = changed.sprites[last.sprite].runs;
  std::size_t k = 0;
  while (k < rows.size() && (rows[k].empty() || u16(last.offset + k * 320) >= 51200)) ++k;
  ASSERT_LT(k, rows.size());
  u8& value = rows[k].front().values.front();
  value = value == 255 ? 254 : u8(value + 1);

  auto form = row_and_run_form(*frame_, changed);
  try {
    check_form(*frame_, *form);
    FAIL() << "the check passed a frame with a changed pixel";
  } catch (const CheckFailed& e) {
    EXPECT_NE(std::string(e.what()).find("in 1 bytes"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace bench
