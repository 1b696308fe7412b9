/*
 * Checks how a push button looks and reacts, calling it through its method table as a control.
 * Display adds the button's own position to the dialog's inner corner, draws the frame for the
 * style and centres the label on a patterned line. The keyboard part holds Enter down and expects
 * a click.
 */
#include "src/ui/button.h"

#include "pc/scan_codes.h"
#include "src/runtime/sprintf.h"
#include "tests/src/ui/controls_fixture.h"

namespace zorban {
namespace {

class Button : public ControlsTest {
 protected:
  Far<CONTROL> make(u16 w, const char* label) {
    Far<CONTROL> b = far_control(button_construct({}, 5, 1, w, 3));
    strcpyz(near_in(&ds(), as<BUTTON>(b).szStr), str(label));
    return b;
  }
};

TEST_F(Button, FacesByStyle) {
  // Corner cell (25, 11): the dialog's inner corner (20, 10) plus the button's (5, 1).
  struct Case {
    u16 style;
    u8 corner, fill;
  } cases[] = {{0, 0xC9, 0xB1}, {1, 0xC9, 0xB2}, {2, 0xDB, ' '}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "style " << k.style);
    ClearDisplay();
    Far<CONTROL> b = make(8, "STOP");
    call(methods(b).Display, b, 20, 10, k.style);
    EXPECT_EQ(ch(25, 11), k.corner);
    EXPECT_EQ(ch(32, 13), k.style == 2 ? 0xDB : 0xBC);
    EXPECT_EQ(ch(24, 12), 0);
    EXPECT_EQ(ch(33, 12), 0);
    // The 8-cell button has 6 inner cells; the 4-letter label leaves one fill cell on either side.
    const std::string f(1, char(k.fill));
    EXPECT_EQ(chars(26, 12, 6), f + "STOP" + f);
    EXPECT_EQ(ch(25, 12), k.style == 2 ? 0xDB : 0xBA);
  }
}

TEST_F(Button, ShortLabelIsCentred) {
  ClearDisplay();
  Far<CONTROL> b = make(6, "OK");
  call(methods(b).Display, b, 0, 0, 0);
  EXPECT_EQ(chars(6, 2, 4), "\xB1OK\xB1");
  // nX is the column inside the frame: 0 + 5 + 1.
  EXPECT_EQ(b->nX, 6);
}

TEST_F(Button, TitleIsNotShown) {
  ClearDisplay();
  Far<CONTROL> b = make(8, "STOP");
  // A title is set, yet the top line must stay unbroken.
  control_settitle(b, str("Hidden"));
  call(methods(b).Display, b, 0, 0, 0);
  EXPECT_EQ(chars(5, 1, 8), "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xBB");
}

TEST_F(Button, EnterClicks) {
  Far<CONTROL> b = make(8, "STOP");
  EXPECT_EQ(call(methods(b).Control, b), kNothing);
  press(pc::scan::kEnter);
  EXPECT_EQ(call(methods(b).Control, b), kClickResult);
}

}  // namespace
}  // namespace zorban
