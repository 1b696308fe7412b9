/*
 * Checks the geometry of the window with numbers worked out by hand: where panes and the strip
 * lie, how large a new window is, which whole multiples of a screen are used, and which back
 * buffer pixel lies under the pointer. At unit size a pane is 640 x 480, two panes have a gap of
 * 16 between them, giving 1296, and the strip adds 56 below. The functions are pure, so each case
 * stands alone.
 */
#include "host/common/screens/layout.h"

#include <gtest/gtest.h>

namespace host {
namespace {

// The group is scaled by the smaller of the two ratios and centred in what is left. For one pane
// in 1000 x 600 the ratios are 1.5625 and 1.25, so the pane is 800 x 600 with 100 on each side.
TEST(Layout, PanesAreFittedCentredAndFourByThree) {
  struct Case {
    const char* name;
    int index;
    PaneGroup group;
    Size drawable;
    Rect expected;
  };
  // clang-format off
  const Case cases[] = {
    // name                     index group       drawable      expected
    {"game at unit size",       0,    {2, false}, {1296, 480},  {0, 0, 640, 480}},
    {"text at unit size",       1,    {2, false}, {1296, 480},  {656, 0, 640, 480}},
    {"doubled",                 1,    {2, false}, {2592, 960},  {1312, 0, 1280, 960}},
    {"wide window: side bars",  0,    {2, false}, {1496, 480},  {100, 0, 640, 480}},
    {"tall window: top bars",   0,    {2, false}, {1296, 680},  {0, 100, 640, 480}},
    {"one pane",                0,    {1, false}, {1000, 600},  {100, 0, 800, 600}},
    {"above the strip",         1,    {2, true},  {1296, 536},  {656, 0, 640, 480}},
    {"above it, doubled",       1,    {2, true},  {2592, 1072}, {1312, 0, 1280, 960}},
    {"above it, top bars",      0,    {1, true},  {640, 636},   {0, 50, 640, 480}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pane_rect(c.index, c.group, c.drawable), c.expected);
  }
}

TEST(Layout, TheStripLiesBelowThePanesOrOverTheirEdge) {
  EXPECT_EQ(strip_band_rect({2, true}, {1296, 536}), (Rect{0, 480, 1296, 56}));
  EXPECT_EQ(strip_band_rect({2, true}, {2592, 1072}), (Rect{0, 960, 2592, 112}));
  // The strip follows the centred pane, not the window's edge: 50 of spare space above plus 480
  // gives 530.
  EXPECT_EQ(strip_band_rect({1, true}, {640, 636}), (Rect{0, 530, 640, 56}));
  // Full screen on a 1920 x 1080 display: the panes at 1296/1920 of their width, two lines.
  EXPECT_EQ(strip_overlay_rect({2, false}, {1920, 1080}, 2), (Rect{0, 1021, 1920, 59}));
  // The text is inset by 8 and 4 at unit size, and both inset and text size grow with the scale.
  EXPECT_EQ(strip_text_rect({0, 480, 1296, 56}, 1.0, {640, 48}), (Rect{8, 484, 640, 48}));
  EXPECT_EQ(strip_text_rect({0, 960, 2592, 112}, 2.0, {640, 48}), (Rect{16, 968, 1280, 96}));
}

TEST(Layout, NewWindowsTakeThreeQuartersOfTheDesktopCentred) {
  EXPECT_EQ(window_group_rect({0, 0, 1728, 1080}, {2, false}), (Rect{216, 300, 1296, 480}));
  // Three quarters of the desktop is 1440 x 810. The height limits the scale to 1.6875, which
  // gives 1080 x 810.
  EXPECT_EQ(window_group_rect({0, 0, 1920, 1080}, {1, false}), (Rect{420, 135, 1080, 810}));
  // The desktop's own origin is added after centring: 1920 + 216 and 40 + 280.
  EXPECT_EQ(window_group_rect({1920, 40, 1728, 1040}, {2, false}), (Rect{2136, 320, 1296, 480}));
  EXPECT_EQ(window_group_rect({0, 0, 1728, 1080}, {2, true}), (Rect{216, 272, 1296, 536}));
  EXPECT_EQ(minimum_window_size({2, true}), (Size{972, 402}));
}

TEST(Layout, TheSharpStepIsTheLargestWholeMultipleThatFits) {
  EXPECT_EQ(sharp_step_size({320, 200}, {640, 480}), (Size{640, 400}));
  // Width and height take their multiples separately: 3 x 320 fits in 1279 and 4 x 200 fits in
  // 959.
  EXPECT_EQ(sharp_step_size({320, 200}, {1279, 959}), (Size{960, 800}));
  // The multiple never falls below one, even when the pane is smaller than the picture.
  EXPECT_EQ(sharp_step_size({640, 400}, {300, 225}), (Size{640, 400}));
}

TEST(Layout, TheCoveringStepIsTheSmallestWholeMultipleAtLeastThePane) {
  EXPECT_EQ(covering_step_size({320, 200}, {640, 400}), (Size{640, 400}));
  // Each axis rounds up by itself: 632 needs 2 x 320 and 474 needs 3 x 200.
  EXPECT_EQ(covering_step_size({320, 200}, {632, 474}), (Size{640, 600}));
  EXPECT_EQ(covering_step_size({320, 200}, {641, 401}), (Size{960, 600}));
  EXPECT_EQ(covering_step_size({640, 400}, {300, 225}), (Size{640, 400}));
}

// The back buffer's origin lies 16 columns and 7 rows into the screen. At y 16.9 the row is 16.9 /
// 2.4 = 7, less 7 is 0; at 16.7 it is 6, giving -1, so the result must be rounded down and not
// towards zero. Points outside are clamped to the nearest screen pixel and flagged false.
TEST(Layout, ThePointerMapsToTheBackBufferPixelUnderIt) {
  struct Case {
    const char* name;
    Rect pane;
    double x, y;
    DriverPoint expected;
  };
  // A 640 x 480 pane shows each screen pixel as 2 x 2.4 drawable pixels.
  // clang-format off
  const Case cases[] = {
    // name                          pane                 x       y        expected
    {"screen origin",                {0, 0, 640, 480},    0.5,    0.5,     {-16, -7, true}},
    {"back buffer origin",           {0, 0, 640, 480},    32.5,   16.9,    {0, 0, true}},
    {"just above it",                {0, 0, 640, 480},    32.5,   16.7,    {0, -1, true}},
    {"play window's last pixel",     {0, 0, 640, 480},    607.9,  400.5,   {287, 159, true}},
    {"screen's last pixel",          {0, 0, 640, 480},    639.9,  479.9,   {303, 192, true}},
    {"pillarboxed pane",             {100, 0, 640, 480},  132.5,  16.9,    {0, 0, true}},
    {"letterboxed pane",             {0, 100, 640, 480},  32.5,   116.9,   {0, 0, true}},
    {"halved pane",                  {0, 0, 320, 240},    16.2,   8.5,     {0, 0, true}},
    {"left of the screen",           {100, 0, 640, 480},  50,     16.9,    {-16, 0, false}},
    {"right of the screen",          {0, 0, 640, 480},    700,    16.9,    {303, 0, false}},
    {"below the screen",             {0, 0, 640, 480},    32.5,   480,     {0, 192, false}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(driver_point(c.pane, c.x, c.y), c.expected);
  }
}

TEST(Layout, WholeMultiplesAreCentredInThePane) {
  EXPECT_EQ(whole_multiple_rect(kGameScreen, {0, 0, 640, 480}), (Rect{0, 40, 640, 400}));
  // One factor serves both axes here, the smaller of 3 and 3, and the pane's offset is added: 100
  // + 20 across, 75 down.
  EXPECT_EQ(whole_multiple_rect(kGameScreen, {100, 0, 1000, 750}), (Rect{120, 75, 960, 600}));
  // Never less than the screen itself.
  EXPECT_EQ(whole_multiple_rect(kGameScreen, {0, 0, 200, 100}), (Rect{-60, -50, 320, 200}));
}

// The window spans columns 0 to 287 and rows 1 to 159. A point flagged as off the screen is
// outside even when its clamped coordinates lie within that range.
TEST(Layout, ThePlayWindowIsWhereTheEditorsCursorIsDrawn) {
  struct Case {
    const char* name;
    DriverPoint point;
    bool inside;
  };
  const Case cases[] = {
      {"top left", {0, 1, true}, true},           {"bottom right", {287, 159, true}, true},
      {"row 0: the frame", {10, 0, true}, false}, {"right of it", {288, 50, true}, false},
      {"below it", {10, 160, true}, false},       {"left of it", {-1, 50, true}, false},
      {"off the screen", {10, 50, false}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(in_play_window(c.point), c.inside);
  }
}

}  // namespace
}  // namespace host
