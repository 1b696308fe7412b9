/*
 * Checks the behaviour of a plain control: its frame, title, focus keys and stored value. Calls
 * mostly go through the method table, so they take the same path for a list box as for a plain
 * control. Key tests hold keys down through the fixture and let its script release them at a
 * counted poll, because Tab makes the control wait inside the call until the key comes up.
 */
#include "src/ui/control.h"

#include "pc/scan_codes.h"
#include "src/ui/listbox.h"
#include "tests/src/ui/controls_fixture.h"

namespace zorban {
namespace {

class Control : public ControlsTest {
 protected:
  Far<CONTROL> make(u16 x, u16 y, u16 w, u16 h) {
    return far_control(control_construct({}, x, y, w, h));
  }
  u16 control(Far<CONTROL> c) { return call(methods(c).Control, c); }
};

struct FrameCase {
  u16 style;
  u8 top_left, horizontal, vertical, bottom_right;
};

TEST_F(Control, FrameByStyleWithTitleOnTheTopLine) {
  // A control at (2, 2), 10 x 3, in a dialog whose inner corner is (6, 6): cells (8..17, 8..10).
  const FrameCase cases[] = {
      {0, 0xDA, 0xC4, 0xB3, 0xD9},
      {1, 0xC9, 0xCD, 0xBA, 0xBC},
      {2, 0xDB, 0xDB, 0xDB, 0xDB},
      {3, 0x00, 0x00, 0x00, 0x00},  // no frame
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "style " << k.style);
    ClearDisplay();
    Far<CONTROL> c = make(2, 2, 10, 3);
    control_settitle(c, str("Hi"));
    call(methods(c).Display, c, 6, 6, k.style);
    // 6 for the dialog, 2 for the control and 1 for the frame: nX and nY give the first cell
    // inside the frame. Style 3 draws no frame but still counts that cell.
    EXPECT_EQ(u16{c->nX}, 9);
    EXPECT_EQ(u16{c->nY}, 9);
    EXPECT_EQ(ch(8, 8), k.top_left);
    EXPECT_EQ(ch(9, 8), k.horizontal);
    // The title starts two cells right of the corner, which leaves one piece of the top line at
    // column 9. It is shown in style 3 too.
    EXPECT_EQ(chars(10, 8, 2), "Hi");
    EXPECT_EQ(ch(12, 8), k.horizontal);
    EXPECT_EQ(ch(8, 9), k.vertical);
    EXPECT_EQ(ch(17, 9), k.vertical);
    EXPECT_EQ(ch(17, 10), k.bottom_right);
    EXPECT_EQ(ch(18, 8), 0);
    EXPECT_EQ(ch(8, 11), 0);
    if (k.style != 3) {
      EXPECT_EQ(chars(9, 9, 8), "        ");
    }
  }
}

TEST_F(Control, BorderlessDrawsNoFrame) {
  ClearDisplay();
  Far<CONTROL> c = make(2, 2, 10, 3);
  // A non-zero nBorder here means no frame, so nX and nY are the control's own corner, 6 + 2 = 8,
  // and the cleared cells stay 0.
  c->nBorder = 1;
  control_display(c, 6, 6, 0);
  EXPECT_EQ(c->nX, 8);
  EXPECT_EQ(c->nY, 8);
  for (int r = 8; r <= 10; ++r) EXPECT_EQ(chars(8, r, 10), std::string(10, '\0'));
}

TEST_F(Control, ListBoxTitleFromTheThirdCell) {
  ClearDisplay();
  Far<CONTROL> list = far_control(listbox_construct({}, 0, 0, 20, 5, 4));
  call(methods(list).SetTitle, list, str("Tracks"));
  call(methods(list).Display, list, 1, 1, 0);
  EXPECT_EQ(chars(1, 1, 9), "\xDA\xC4Tracks\xC4");
}

TEST_F(Control, NoKeyIsNothing) {
  EXPECT_EQ(control(make(0, 0, 4, 3)), kNothing);
}

TEST_F(Control, EnterClicksAtOnceAndWhileHeld) {
  Far<CONTROL> c = make(0, 0, 4, 3);
  press(pc::scan::kEnter);
  int polls = script.polls();
  EXPECT_EQ(control(c), kClickResult);
  EXPECT_EQ(control(c), kClickResult);
  // An unchanged poll count shows that Enter, unlike Tab, is reported without waiting for its
  // release.
  EXPECT_EQ(script.polls(), polls);
  EXPECT_NE(kClickResult, kNothing);
  EXPECT_GT(kClickResult, kFocusBackward);
}

struct TabCase {
  const char* name;
  bool shift;
  u16 result;
};

TEST_F(Control, TabWaitsForItsRelease) {
  const TabCase cases[] = {{"Tab", false, kFocusForward}, {"Shift+Tab", true, kFocusBackward}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Far<CONTROL> c = make(0, 0, 4, 3);
    // Shift has to be down before Tab is seen, as it decides the direction.
    if (k.shift) press(pc::scan::kLeftShift);
    press(pc::scan::kTab);
    int before = script.polls();
    // The release must be queued before the call, which would otherwise go on waiting for it.
    // Polls before + 0 to before + 2 bring nothing and before + 3 brings the release, so four
    // polls are counted below.
    script.at(before + 3, pc::scan::kTab | pc::scan::kBreakBit);
    EXPECT_EQ(control(c), k.result);
    EXPECT_EQ(ds().frame.key_table[pc::scan::kTab], 0);
    EXPECT_EQ(script.polls() - before, 4);
    if (k.shift) release(pc::scan::kLeftShift);
    // Drops characters typed by this case so that they do not reach the next.
    pc.bios_keyboard.flush();
  }
}

TEST_F(Control, TabBeforeEnter) {
  Far<CONTROL> c = make(0, 0, 4, 3);
  press(pc::scan::kEnter);
  press(pc::scan::kTab);
  // Due at the very next poll, so the wait ends at once. Enter is still held, and Tab wins.
  script.at(script.polls(), pc::scan::kTab | pc::scan::kBreakBit);
  EXPECT_EQ(control(c), kFocusForward);
}

TEST_F(Control, SetStoresTheValue) {
  Far<CONTROL> c = make(0, 0, 4, 3);
  call(methods(c).Set, c, 0xBEEF);
  EXPECT_EQ(c->nValue, 0xBEEF);
  EXPECT_EQ(call(methods(c).GetFocus, c, kFocusBackward), 0);
}

}  // namespace
}  // namespace zorban
