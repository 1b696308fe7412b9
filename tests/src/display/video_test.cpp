/*
 * Checks page flipping, window stepping, page clearing and palette loading against a simulated PC,
 * with the video tests run once for each window granularity. Their setup fills video memory with
 * one marker byte and the back buffer with a pattern that depends on position, so copied pixels,
 * stray writes and wrong offsets can be told apart. Each test then calls a display routine and
 * reads the simulated memory, registers or colour table directly.
 */
#include "src/display/video.h"

#include <gtest/gtest.h>

#include <memory>

#include "src/frame/instance.h"
#include "tests/program_test.h"

namespace zorban {
namespace {

// Both markers lie above 99, the largest value picture() gives a visible pixel, so neither can be
// mistaken for copied picture data.
constexpr u8 kUntouchedVga = 0xEE;
constexpr u8 kHidden = 0x77;  // only in the back buffer's hidden row and columns

class Video : public ::testing::TestWithParam<u16> {
 protected:
  void SetUp() override {
    SetupSVGA();
    SetMode(0x13);
    auto memory_bytes = pc.vga.memory();
    // The fill comes after the mode calls, so whatever they leave in video memory is gone before a
    // test looks at it.
    std::fill(memory_bytes.begin(), memory_bytes.end(), kUntouchedVga);
    BackBuffer& back = back_buffer();
    for (int y = 0; y < 160; ++y) {
      for (int x = 0; x < 320; ++x) back[y * 320 + x] = picture(x, y);
    }
  }

  static u8 picture(int x, int y) {
    if (y == 0 || x >= kWindowWidth) return kHidden;
    // A step right adds 3 and a step down adds 7, modulo 100, so a copy shifted by one pixel or
    // one row does not match: (0, 1) gives 7, (1, 1) gives 10 and (0, 2) gives 14.
    return u8((x * 3 + y * 7) % 100);
  }

  u8 page_pixel(int page, int x, int y) const {
    return pc.vga.memory()[page * 65536 + y * 320 + x];
  }

  // The page holds the play window at (16, 8) and nothing else was written.
  void expect_window_on(int page) {
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        // Screen (16, 8) shows buffer (0, 1), as buffer row 0 is hidden, and screen (303, 166)
        // shows buffer (287, 159).
        bool inside = x >= 16 && x <= 303 && y >= 8 && y <= 166;
        u8 expected = inside ? picture(x - 16, y - 8 + 1) : kUntouchedVga;
        ASSERT_EQ(page_pixel(page, x, y), expected) << "page " << page << " at " << x << "," << y;
      }
    }
    // The 320 * 200 pixels take 64000 bytes of the page; the 1536 after them must keep the marker
    // too.
    for (int i = 64000; i < 65536; ++i) ASSERT_EQ(pc.vga.memory()[page * 65536 + i], kUntouchedVga);
  }

  void expect_untouched(int page) {
    for (int i = 0; i < 65536; ++i) ASSERT_EQ(pc.vga.memory()[page * 65536 + i], kUntouchedVga);
  }

  std::unique_ptr<ProgramMemory> memory = std::make_unique<ProgramMemory>();
  pc::Pc pc{pc::PcConfig{.vesa_granularity_kb = GetParam()}};
  // Members are built in declaration order and destroyed in reverse, so the binding has to stay
  // below the two objects it is made from.
  Binding binding{*memory, pc};
};

TEST_P(Video, WindowStepsMakeUpSixtyFourKilobytes) {
  // With 64 KB steps a page is one step away, with 4 KB steps it is 16.
  EXPECT_EQ(ds().display.video.wIncFor64k, 64 / GetParam());
  SetPage(1);
  EXPECT_EQ(pc.vesa.window_position(), 64 / GetParam());
  EXPECT_EQ(pc.vesa.window_base(), 65536u);
  SetPage(0);
  EXPECT_EQ(pc.vesa.window_position(), 0);
}

TEST_P(Video, ToScreenWritesThePlayWindowAndFlipsPages) {
  ToScreen();
  EXPECT_EQ(pc.vga.shown_page(), 1);
  // The field names the page the next call draws on, so it is the opposite of the shown one.
  EXPECT_EQ(ds().display.video.page, 0);
  expect_window_on(1);
  expect_untouched(0);

  ToScreen();
  EXPECT_EQ(pc.vga.shown_page(), 0);
  EXPECT_EQ(ds().display.video.page, 1);
  expect_window_on(0);
  expect_window_on(1);
  EXPECT_EQ(pc.vga.start_address() & 0xFF, 0);
}

TEST_P(Video, CornersOfTheWindowLandAtTheirScreenPixels) {
  back_buffer()[1 * 320 + 0] = 0xA1;
  back_buffer()[159 * 320 + 287] = 0xA2;
  ToScreen();
  EXPECT_EQ(page_pixel(1, 16, 8), 0xA1);
  EXPECT_EQ(page_pixel(1, 303, 166), 0xA2);
  for (u8 pixel : pc.vga.shown_screen()) ASSERT_NE(pixel, kHidden);
}

TEST_P(Video, ClearPagesBlanksBothWholePages) {
  ClearPages();
  for (u32 i = 0; i < 2 * 65536; ++i) ASSERT_EQ(pc.vga.memory()[i], 0) << i;
  EXPECT_EQ(pc.vga.memory()[2 * 65536], kUntouchedVga);
}

INSTANTIATE_TEST_SUITE_P(Granularity, Video, ::testing::Values(64, 4),
                         [](const auto& info) { return std::to_string(info.param) + "KB"; });

using Palette = ProgramTest;

TEST_F(Palette, LoadsEveryEntryWithTheLowTwoBitsDropped) {
  u8* palette = back_buffer().data();
  for (int i = 0; i < 768; ++i) palette[i] = u8(i * 5);
  // The ends of the table get values whose shifted results are easy to see: 255, 128 and 3 become
  // 63, 32 and 0.
  palette[0] = 255, palette[1] = 128, palette[2] = 3;
  palette[765] = 4, palette[766] = 7, palette[767] = 252;
  SetPalette({0, kBackBufferSegment});
  const auto& dac = pc.dac.entries();
  EXPECT_EQ(dac[0], (pc::Dac::Entry{63, 32, 0}));
  EXPECT_EQ(dac[255], (pc::Dac::Entry{1, 1, 63}));
  for (int i = 1; i < 255; ++i) {
    // Entry i starts at byte 3 * i, which holds 15 * i cut to 8 bits, so the inner cast must come
    // before the shift: for i = 20, 300 wraps to 44 and gives 11.
    ASSERT_EQ(dac[i], (pc::Dac::Entry{u8(u8(i * 15) >> 2), u8(u8(i * 15 + 5) >> 2),
                                      u8(u8(i * 15 + 10) >> 2)}))
        << i;
  }
}

using SystemInfo = ProgramTest;

TEST_F(SystemInfo, TakesTheWindowRoutineFromTheModeInformation) {
  SetupSVGA();
  EXPECT_EQ(ds().display.video.lpPageRoutine,
            (pc::FarAddr{pc::Vesa::kWindowRoutine, pc::Vesa::kBiosSegment}));
}

}  // namespace
}  // namespace zorban
