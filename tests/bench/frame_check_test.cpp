#include "bench/frame_check.h"

#include <gtest/gtest.h>

#include <optional>

namespace bench {
namespace {

class FrameCheck : public ::testing::Test {
 protected:
  // Runs once before the first test; the tests only read the two objects, which TearDownTestSuite
  // deletes.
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
  EXPECT_NO_THROW(check_form(*frame_, *compiled_form(*frame_, built_sprites(), "compiled")));
  EXPECT_NO_THROW(check_form(*frame_, *row_and_run_form(*frame_, *sheets_)));
}

// The last sprite drawn is drawn over by nothing, so a changed pixel of a row it draws shows.
TEST_F(FrameCheck, OneChangedPixelOfOneSpriteFailsTheCheck) {
  const Placement& last = frame_->placements.back();
  SpriteSheets changed = load_project_sheets();
  auto& rows = changed.sprites[last.sprite].runs;
  // Finds the first row that has runs and starts below offset 51200. The sum wraps in 16 bits:
  // offset 65216 is too large at row 0 but becomes 0 at row 1.
  std::size_t k = 0;
  while (k < rows.size() && (rows[k].empty() || u16(last.offset + k * 320) >= 51200)) ++k;
  ASSERT_LT(k, rows.size());
  u8& value = rows[k].front().values.front();
  // Changes the value by exactly one either way, so 255 does not wrap to 0.
  value = value == 255 ? 254 : u8(value + 1);

  auto form = row_and_run_form(*frame_, changed);
  try {
    check_form(*frame_, *form);
    // Reached only when check_form did not throw.
    FAIL() << "the check passed a frame with a changed pixel";
  } catch (const CheckFailed& e) {
    // The report has to count a single differing byte, which shows that nothing else in the frame
    // changed.
    EXPECT_NE(std::string(e.what()).find("in 1 bytes"), std::string::npos) << e.what();
  }
}

TEST_F(FrameCheck, EveryPlacementOfTheBuiltSpritesAndTheirRunsDrawsItsSheetCell) {
  EXPECT_NO_THROW(check_placements(*frame_, *sheets_, [](const CapturedFrame& f) {
    return compiled_form(f, built_sprites(), "compiled");
  }));
  EXPECT_NO_THROW(check_placements(
      *frame_, *sheets_, [](const CapturedFrame& f) { return row_and_run_form(f, *sheets_); }));
}

// The built sprites for every placement of its frame but one.
class SkippingForm : public DrawForm {
 public:
  SkippingForm(const CapturedFrame& frame, Placement skipped)
      : placements_(frame.placements), skipped_(skipped) {}
  std::string name() const override { return "skipping"; }
  void draw(u8* back) override {
    // Sprite and offset must both match to be skipped, so an identical repeat is left out too,
    // while the same sprite elsewhere is drawn.
    for (const Placement& p : placements_)
      if (p.sprite != skipped_.sprite || p.offset != skipped_.offset)
        built_sprites()[p.sprite](back, p.offset);
  }

 private:
  std::vector<Placement> placements_;
  Placement skipped_;
};

// A form that leaves out a sprite which later sprites cover whole draws the right frame.
TEST_F(FrameCheck, LeavingOutACoveredSpriteFailsThePlacementCheck) {
  // Tries leaving out each placement in turn and keeps the first whose absence check_form does not
  // notice; a CheckFailed just means that the sprite was visible.
  std::optional<Placement> covered;
  for (const Placement& p : frame_->placements) {
    SkippingForm form(*frame_, p);
    try {
      check_form(*frame_, form);
      covered = p;
      break;
    } catch (const CheckFailed&) {
    }
  }
  // Stops the test here if none was found, since covered is dereferenced below.
  ASSERT_TRUE(covered) << "no sprite of the frame is covered whole";
  // The same omission that passed the whole-frame check has to fail when placements are checked.
  EXPECT_THROW(check_placements(*frame_, *sheets_,
                                [&](const CapturedFrame& f) {
                                  return std::make_unique<SkippingForm>(f, *covered);
                                }),
               CheckFailed);
}

}  // namespace
}  // namespace bench
