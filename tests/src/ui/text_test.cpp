/*
 * Drives the four text controls (static text, static number, text edit and number edit) through
 * their method tables and checks what reaches the text screen, the record and the caller. Each
 * test builds a control in the arena, gives it a value with Set, then draws it or lets it take
 * typed characters. Keys typed by the fixture wait in a buffer until control() asks for them, so a
 * test types first and calls control() after. Display and typing share the record's szStr and
 * nPos, which is why several tests draw a field before they type into it.
 */
#include "src/ui/text.h"

#include "pc/scan_codes.h"
#include "src/runtime/malloc.h"
#include "src/ui/num.h"
#include "src/ui/numedit.h"
#include "src/ui/textedit.h"
#include "tests/src/ui/controls_fixture.h"

namespace zorban {
namespace {

class Text : public ControlsTest {
 protected:
  // The base set-up comes first because it installs the key script and prepares the arena.
  // Clearing the screen afterwards leaves character 0 in the cells, which the tests compare
  // against as '\0'.
  void SetUp() override {
    ControlsTest::SetUp();
    ClearDisplay();
  }
  // Style 1 draws the control as the current one; the tests expect 0 and 2 to draw it as not
  // current.
  void display(Far<CONTROL> c, u16 style) { call(methods(c).Display, c, 0, 0, style); }
  // The value's meaning depends on the control: the text controls take the arena offset of a
  // string, the number controls take the number itself.
  void set(Far<CONTROL> c, u16 value) { call(methods(c).Set, c, value); }
  u16 control(Far<CONTROL> c) { return call(methods(c).Control, c); }
  // A control that refuses the focus hands the direction back, and one that accepts it returns 0.
  u16 focus(Far<CONTROL> c, u16 direction) { return call(methods(c).GetFocus, c, direction); }
};

TEST_F(Text, ShowsAtItsTopLeftCell) {
  Far<CONTROL> t = far_control(text_construct({}, 2, 3, 14, 3));
  set(t, str("Text").off);
  display(t, 0);
  // The appended '\0' makes the fifth cell part of the check: nothing may be drawn after the four
  // letters.
  EXPECT_EQ(chars(2, 3, 5), std::string("Text") + '\0');
  EXPECT_EQ(ch(1, 2), 0);
}

TEST_F(Text, CutWhenNotCurrentEndFollowingWhenCurrent) {
  const std::string twenty = "abcdefghijklmnopqrst";
  // A control 14 wide shows 12 characters when not current, a to l. When current it shows the last
  // 13, h to t, so the first seven of the twenty drop out of view.
  struct Case {
    u16 style;
    std::string shown;
  } cases[] = {{0, "abcdefghijkl"}, {1, "hijklmnopqrst"}, {2, "abcdefghijkl"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "style " << k.style);
    ClearDisplay();
    Far<CONTROL> t = far_control(text_construct({}, 0, 0, 14, 3));
    set(t, str(twenty).off);
    display(t, k.style);
    // Padding to 14 with '\0' also checks that the cells after the shown part stay untouched.
    EXPECT_EQ(chars(0, 0, 14), k.shown + std::string(14 - k.shown.size(), '\0'));
    // Only the drawing is cut; the record still holds all twenty characters.
    EXPECT_EQ(std::string(as<TEXT>(t).szStr), twenty);
  }
}

TEST_F(Text, StaticTextAndNumberRefuseTheFocus) {
  Far<CONTROL> t = far_control(text_construct({}, 0, 0, 14, 3));
  Far<CONTROL> n = far_control(num_construct({}, 0, 0, 14, 3));
  Far<CONTROL> e = far_control(textedit_construct({}, 0, 0, 14, 3));
  Far<CONTROL> ne = far_control(numedit_construct({}, 0, 0, 14, 3));
  for (u16 direction : {kFocusForward, kFocusBackward}) {
    EXPECT_EQ(focus(t, direction), direction);
    EXPECT_EQ(focus(n, direction), direction);
    EXPECT_EQ(focus(e, direction), 0);
    EXPECT_EQ(focus(ne, direction), 0);
  }
  EXPECT_NE(t->nBorder, 0);
  EXPECT_NE(n->nBorder, 0);
  EXPECT_EQ(e->nBorder, 0);
  EXPECT_EQ(ne->nBorder, 0);
}

TEST_F(Text, EditFieldShowsItsMarkerWhenCurrent) {
  Far<CONTROL> e = far_control(textedit_construct({}, 0, 0, 14, 3));
  set(e, str("Edit...").off);
  // Set puts the position at the end of the text: "Edit..." has seven characters.
  EXPECT_EQ(as<TEXTEDIT>(e).nPos, 7);
  display(e, 1);
  // The corner and line are double in code page 437 when the field is current, and single (DA, C4)
  // when it is not.
  EXPECT_EQ(chars(0, 0, 2), "\xC9\xCD");
  EXPECT_EQ(chars(1, 1, 9), "Edit...< ");
  display(e, 0);
  EXPECT_EQ(chars(0, 0, 2), "\xDA\xC4");
  // Drawing the field as not current must also blank the '<' left on the screen by the draw
  // before.
  EXPECT_EQ(chars(1, 1, 9), "Edit...  ");
}

TEST_F(Text, TypingAndBackspace) {
  Far<CONTROL> e = far_control(textedit_construct({}, 0, 0, 14, 3));
  set(e, str("Edit...").off);
  // The next character has to replace that marker at nPos 7, giving "Edit...a" and not
  // "Edit...<a".
  display(e, 1);  // leaves its marker in szStr
  struct Step {
    u8 scan;
    const char* text;
    u16 pos;
  } steps[] = {
      {pc::scan::kA, "Edit...a", 8},
      {pc::scan::kBackspace, "Edit...", 7},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.text);
    type(s.scan);
    EXPECT_EQ(control(e), kChanged);
    EXPECT_STREQ(as<TEXTEDIT>(e).szStr, s.text);
    EXPECT_EQ(as<TEXTEDIT>(e).nPos, s.pos);
  }
  // With the typed characters used up, control() reports that nothing happened.
  EXPECT_EQ(control(e), kNothing);
}

TEST_F(Text, BackspaceInAnEmptyFieldStillReportsAChange) {
  Far<CONTROL> e = far_control(textedit_construct({}, 0, 0, 14, 3));
  type(pc::scan::kBackspace);
  EXPECT_EQ(control(e), kChanged);
  // The position must stay at 0; taking one off an unsigned 0 would wrap to 65535.
  EXPECT_EQ(as<TEXTEDIT>(e).nPos, 0);
  EXPECT_STREQ(as<TEXTEDIT>(e).szStr, "");
}

TEST_F(Text, TabMovesTheFocusAndTypesNothing) {
  Far<CONTROL> e = far_control(textedit_construct({}, 0, 0, 14, 3));
  set(e, str("ab").off);
  press(pc::scan::kTab);
  // Tab is still down when control(e) is called; its release is due at the next poll point the
  // program reaches.
  script.at(script.polls(), pc::scan::kTab | pc::scan::kBreakBit);
  EXPECT_EQ(control(e), kFocusForward);
  EXPECT_STREQ(as<TEXTEDIT>(e).szStr, "ab");
}

TEST_F(Text, AFullFieldTakesNoMoreAndNothingLeavesTheRecord) {
  Far<CONTROL> e = far_control(textedit_construct({}, 0, 0, 14, 3));
  // The record's own block header lies just above it.
  u8 above[6];
  // Six bytes just past the record are saved before any text goes in, so that a write beyond its
  // end shows up in the comparisons below.
  std::memcpy(above, data_segment_record<u8[6]>(u16(e.off + sizeof(TEXTEDIT))), 6);

  set(e, str(std::string(120, 'q')).off);
  // Of the 120 characters, 97 are kept.
  EXPECT_EQ(as<TEXTEDIT>(e).nPos, 97);
  type(pc::scan::kA);
  // A character refused for lack of room is still reported as a change, though text and position
  // stay the same.
  EXPECT_EQ(control(e), kChanged);
  EXPECT_EQ(as<TEXTEDIT>(e).nPos, 97);
  EXPECT_EQ(std::string(as<TEXTEDIT>(e).szStr), std::string(97, 'q'));
  display(e, 1);
  // With a full text the marker goes to index 97, behind the last character, and index 99 must
  // still hold 0.
  EXPECT_EQ(as<TEXTEDIT>(e).szStr[97], '<');
  EXPECT_EQ(as<TEXTEDIT>(e).szStr[99], 0);

  // Backspace brings the position to 96, the first 'a' fills index 96 and the second finds the
  // field full. Each control() call takes one character, so the two typed together need two calls.
  type(pc::scan::kBackspace);
  EXPECT_EQ(control(e), kChanged);
  type(pc::scan::kA);
  type(pc::scan::kA);
  EXPECT_EQ(control(e), kChanged);
  EXPECT_EQ(control(e), kChanged);
  EXPECT_EQ(as<TEXTEDIT>(e).nPos, 97);
  EXPECT_EQ(as<TEXTEDIT>(e).szStr[96], 'a');
  EXPECT_EQ(std::memcmp(above, data_segment_record<u8[6]>(u16(e.off + sizeof(TEXTEDIT))), 6), 0);

  // A position past the field, which only a changed memory holds, faults before a write.
  for (u16 pos : {u16(98), u16(65535)}) {
    // 98 is the first position beyond the limit of 97, and 65535 the largest a u16 holds.
    // Backspace must fault at 98 too, although one less would be within range again.
    as<TEXTEDIT>(e).nPos = pos;
    EXPECT_THROW(display(e, 1), pc::ProgramFault);
    type(pc::scan::kBackspace);
    EXPECT_THROW(control(e), pc::ProgramFault);
  }
  EXPECT_EQ(std::memcmp(above, data_segment_record<u8[6]>(u16(e.off + sizeof(TEXTEDIT))), 6), 0);
}

// A number field takes the digits and both signs, and none of their neighbours in the
// character table ('/' below '0', ':' above '9', ',' and '.' beside the signs) nor letters.
TEST_F(Text, NumberFieldTakesDigitsAndSignsOnly) {
  using namespace pc::scan;
  // Shifted entries name the key that gives the character together with Shift, so '+' is the
  // equals key and '*' the 8 key.
  const struct {
    char ch;
    u8 scan;
    bool shifted;
    bool taken;
  } cases[] = {
      {'0', k0, false, true},       {'1', k1, false, true},         {'2', k2, false, true},
      {'3', k3, false, true},       {'4', k4, false, true},         {'5', k5, false, true},
      {'6', k6, false, true},       {'7', k7, false, true},         {'8', k8, false, true},
      {'9', k9, false, true},       {'+', kEquals, true, true},     {'-', kMinus, false, true},
      {'/', kSlash, false, false},  {':', kSemicolon, true, false}, {',', kComma, false, false},
      {'.', kPeriod, false, false}, {'*', k8, true, false},         {'=', kEquals, false, false},
      {'a', kA, false, false},      {'Z', kZ, true, false},         {' ', kSpace, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.ch));
    Far<CONTROL> n = far_control(numedit_construct({}, 0, 0, 14, 3));
    if (c.shifted) press(kLeftShift);
    type(c.scan);
    if (c.shifted) release(kLeftShift);
    // Refused characters count as a change as well, so only the text tells whether one was taken.
    EXPECT_EQ(control(n), kChanged);
    EXPECT_STREQ(as<NUMEDIT>(n).szStr, c.taken ? std::string(1, c.ch).c_str() : "");
    call(methods(n).Destroy, n);
  }
}

TEST_F(Text, NumberFieldTypingSequence) {
  Far<CONTROL> n = far_control(numedit_construct({}, 0, 0, 14, 3));
  set(n, 20);
  EXPECT_STREQ(as<NUMEDIT>(n).szStr, "20");
  EXPECT_EQ(as<NUMEDIT>(n).nPos, 2);
  // Set fills in the text alone; nValue stays 0 until control() reads the text back.
  EXPECT_EQ(n->nValue, 0);
  struct Step {
    u8 scan;
    const char* text;
    i16 value;
  } steps[] = {
      {pc::scan::k5, "205", 205},       {pc::scan::kX, "205", 205},
      {pc::scan::kBackspace, "20", 20}, {pc::scan::kBackspace, "2", 2},
      {pc::scan::kBackspace, "", 0},    {pc::scan::kMinus, "-", 0},
      {pc::scan::k7, "-7", -7},         {pc::scan::k2, "-72", -72},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.text);
    type(s.scan);
    EXPECT_EQ(control(n), kChanged);
    EXPECT_STREQ(as<NUMEDIT>(n).szStr, s.text);
    // nValue is unsigned, so -7 is held as 65529 and has to be read as signed. A lone "-" reads as
    // 0.
    EXPECT_EQ(s16(n->nValue), s.value);
  }
}

// A number field set to 0 is empty, and the empty text reads back as 0.
TEST_F(Text, NumberFieldSetToZeroIsEmpty) {
  Far<CONTROL> n = far_control(numedit_construct({}, 0, 0, 14, 3));
  set(n, 0);
  EXPECT_STREQ(as<NUMEDIT>(n).szStr, "");
  EXPECT_EQ(as<NUMEDIT>(n).nPos, 0);
  // The 9 is planted to show that control() works the value out again from the empty text even
  // when the typed X is refused.
  n->nValue = 9;
  type(pc::scan::kX);
  EXPECT_EQ(control(n), kChanged);
  EXPECT_EQ(n->nValue, 0);
}

TEST_F(Text, NumberDisplay) {
  struct Case {
    u16 value;
    std::string shown;
  } cases[] = {{0, ""}, {200, "200"}, {65535, "65535"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.value);
    ClearDisplay();
    Far<CONTROL> n = far_control(num_construct({}, 8, 0, 8, 3));
    set(n, k.value);
    display(n, 0);
    EXPECT_EQ(chars(8, 0, 8), k.shown + std::string(8 - k.shown.size(), '\0'));
    // Neither Set nor Display stores the number in nValue, even when 65535 is on the screen.
    EXPECT_EQ(n->nValue, 0);
  }
}

TEST_F(Text, ConstructorsYieldNullWhenTheArenaIsFull) {
  // Gaps of less than 100 bytes may remain, so the test counts on none of the four records fitting
  // into one.
  while (zorban::malloc(100)) {
  }
  std::vector<ArenaBlock> before = arena_blocks();
  EXPECT_FALSE(text_construct({}, 0, 0, 14, 3));
  EXPECT_FALSE(textedit_construct({}, 0, 0, 14, 3));
  EXPECT_FALSE(num_construct({}, 0, 0, 14, 3));
  EXPECT_FALSE(numedit_construct({}, 0, 0, 14, 3));
  // A failed constructor must leave the chain of arena blocks exactly as it found it.
  EXPECT_EQ(arena_blocks(), before);
}

}  // namespace
}  // namespace zorban
