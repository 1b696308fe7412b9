/*
 * Checks the text form of scripted input in both directions: what a script's lines become, and how
 * actions and keys are written back as text. Script texts are parsed from strings under one fixed
 * file name, then looked up by step or matched against an exact error message. The writing side is
 * tested by reading its output again and comparing the result with the original. No program is
 * run, and the tests share only constant tables, so they may run in any order.
 */
#include "host/common/runs/script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace host {
namespace {

// The expected messages begin with this file name, so changing it means changing the table of bad
// lines too.
Script parse(const std::string& text) {
  std::istringstream in(text);
  return parse_script(in, "input.txt");
}

// P and 0x19 are two spellings of one key, so the press and the release must hold equal codes.
TEST(Script, ActionsGoToTheirStepsInLineOrder) {
  Script s = parse(
      "# a comment line\n"
      "\n"
      "5 press P   # walk right\n"
      "2 mouse 10 -3 both\n"
      "5 release 0x19\n"
      "7 press GreyUp\n");
  ASSERT_EQ(s.at(5).size(), 2u);
  EXPECT_EQ(s.at(5)[0].kind, InputAction::Kind::press);
  EXPECT_EQ(s.at(5)[0].key, (KeyCode{false, 0x19}));
  EXPECT_EQ(s.at(5)[1].kind, InputAction::Kind::release);
  EXPECT_EQ(s.at(5)[1].key, (KeyCode{false, 0x19}));
  ASSERT_EQ(s.at(2).size(), 1u);
  EXPECT_EQ(s.at(2)[0].x, 10);
  EXPECT_EQ(s.at(2)[0].y, -3);
  // Left is 1 and right is 2, so "both" gives 3.
  EXPECT_EQ(s.at(2)[0].buttons, 3);
  EXPECT_EQ(s.at(7)[0].key, (KeyCode{true, 0x48}));
  // A step without lines gives an empty list, not an error.
  EXPECT_TRUE(s.at(0).empty());
}

struct BadLine {
  const char* text;
  const char* message;
};

// Several entries sit just past a limit: 99999999999 does not fit a 32-bit step, 0x80 is one above
// the highest scan code, 0xDFFF is below the 0xE0 prefix, and going back to 30 from step 30 goes
// nowhere. The end and checkpoint lines start with a comment sign but are still read, so a
// malformed one is an error.
const BadLine kBadLines[] = {
    {"0 press Esc\nx press Esc\n", "input.txt:2: bad step 'x'"},
    {"-1 press Esc\n", "input.txt:1: bad step '-1'"},
    {"99999999999 press Esc\n", "input.txt:1: bad step '99999999999'"},
    {"3\n", "input.txt:1: missing action after the step"},
    {"3 jump\n", "input.txt:1: unknown action 'jump' (press, release, mouse, undo, redo or back)"},
    {"3 undo 2\n", "input.txt:1: undo takes nothing"},
    {"30 back\n", "input.txt:1: back takes the step to go back to"},
    {"30 back -2\n", "input.txt:1: back takes the step to go back to"},
    {"30 back 10 20\n", "input.txt:1: back takes the step to go back to"},
    {"30 back 30\n", "input.txt:1: back 30 does not go back from step 30"},
    {"# end: step \n", "input.txt:1: bad end step ''"},
    {"1 press A\n# end: step 4x\n", "input.txt:2: bad end step '4x'"},
    {"3 press\n", "input.txt:1: press takes one key"},
    {"3 release A B\n", "input.txt:1: release takes one key"},
    {"3 press Escape\n", "input.txt:1: unknown key 'Escape'"},
    {"3 press 0x80\n", "input.txt:1: unknown key '0x80'"},
    {"3 press 0x\n", "input.txt:1: unknown key '0x'"},
    {"3 press 0xE080\n", "input.txt:1: unknown key '0xE080'"},
    {"3 press 0xDFFF\n", "input.txt:1: unknown key '0xDFFF'"},
    {"3 mouse 1 2\n", "input.txt:1: mouse takes X Y BUTTONS"},
    {"3 mouse 1 40000 none\n", "input.txt:1: bad mouse Y '40000'"},
    {"3 mouse a 2 none\n", "input.txt:1: bad mouse X 'a'"},
    {"3 mouse 1 2 middle\n", "input.txt:1: unknown buttons 'middle' (none, left, right or both)"},
    {"# checkpoint: step 5 machine 12\n",
     "input.txt:1: bad checkpoint 'step 5 machine 12' (step N machine XXXXXXXX)"},
};

// Travels move ahead of the input and each group keeps its own order: press, undo, release, redo
// become undo, redo, press, release.
TEST(Script, UndoAndRedoGoBeforeTheirStepsInputAndTheEndLineEndsIt) {
  Script s = parse(
      "5 press P\n"
      "5 undo\n"
      "5 release P\n"
      "5 redo\n"
      "# end: step 40\n");
  ASSERT_EQ(s.at(5).size(), 4u);
  EXPECT_EQ(s.at(5)[0].kind, InputAction::Kind::undo);
  EXPECT_EQ(s.at(5)[1].kind, InputAction::Kind::redo);
  EXPECT_EQ(s.at(5)[2].kind, InputAction::Kind::press);
  EXPECT_EQ(s.at(5)[3].kind, InputAction::Kind::release);
  EXPECT_TRUE(s.travels());
  EXPECT_EQ(s.end_step(), 40u);
  // A comment that merely begins with "end" sets no end step and is no error.
  EXPECT_FALSE(parse("5 press P\n# end of the walk\n").end_step());
  EXPECT_FALSE(parse("5 press P\n").travels());
}

TEST(Script, BadLinesNameFileAndLine) {
  for (const BadLine& c : kBadLines) {
    SCOPED_TRACE(c.text);
    try {
      parse(c.text);
      // Reached only when the parser did not throw; it records the failure and lets the loop go on
      // to the remaining lines.
      ADD_FAILURE() << "accepted";
    } catch (const ScriptError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

// Line ends of either kind, anywhere: the same script, and messages without the CR.
TEST(Script, CrlfLinesReadAsLfLines) {
  Script s = parse("5 press P\r\n\r\n# a comment\r\n7 mouse 1 2 left\r\n# end: step 30\r\n");
  EXPECT_EQ(s.at(5).size(), 1u);
  EXPECT_EQ(s.at(7)[0].buttons, 1);
  EXPECT_EQ(s.end_step(), 30u);
  try {
    parse("5 press P\r\n# end: step 3x\r\n");
    ADD_FAILURE() << "accepted";
  } catch (const ScriptError& e) {
    EXPECT_STREQ(e.what(), "input.txt:2: bad end step '3x'");
  }
}

// Lines out of step order are played in step order, each step's in the order of its lines.
TEST(Script, LinesOutOfStepOrderGoToTheirSteps) {
  Script s = parse("9 press O\n2 press P\n9 undo\n2 release P\n");
  ASSERT_EQ(s.at(2).size(), 2u);
  EXPECT_EQ(s.at(2)[0].kind, InputAction::Kind::press);
  EXPECT_EQ(s.at(2)[1].kind, InputAction::Kind::release);
  ASSERT_EQ(s.at(9).size(), 2u);
  EXPECT_EQ(s.at(9)[0].kind, InputAction::Kind::undo);
  // The second argument leaves out earlier steps: with 3, O's press at 9 counts and P's at 2 does
  // not.
  EXPECT_TRUE(s.presses(KeyCode{false, 0x18}, 3));
  EXPECT_FALSE(s.presses(KeyCode{false, 0x19}, 3));
}

TEST(Script, MissingFileIsAnError) {
  EXPECT_THROW(load_script("/nonexistent/script.txt"), ScriptError);
}

struct KeyName {
  const char* name;
  KeyCode key;
};

// clang-format off
const KeyName kKeyNames[] = {
  {"Esc",       {false, 0x01}},
  {"esc",       {false, 0x01}},
  {"Backspace", {false, 0x0E}},
  {"Enter",     {false, 0x1C}},
  {"LShift",    {false, 0x2A}},
  {"F1",        {false, 0x3B}},
  {"F10",       {false, 0x44}},
  {"F11",       {false, 0x57}},
  {"F12",       {false, 0x58}},
  {"Left",      {false, 0x4B}},
  {"GreyDown",  {true,  0x50}},
  {"A",         {false, 0x1E}},
  {"o",         {false, 0x18}},
  {"Z",         {false, 0x2C}},
  {"0",         {false, 0x0B}},
  {"1",         {false, 0x02}},
  {"Space",     {false, 0x39}},
  {"Minus",     {false, 0x0C}},
  {"Plus",      {false, 0x0D}},
  {"0x7f",      {false, 0x7F}},
  {"0xE01D",    {true,  0x1D}},
};
// clang-format on

TEST(KeyNames, NameTheirScanCodes) {
  // Names are read in either case, and a number is taken as a scan code, with 0xE0 as its high
  // byte for an extended key.
  for (const KeyName& k : kKeyNames) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(key_code(k.name), k.key);
  }
}

// Goes through all 256 keys, 128 codes with and without the prefix. Codes stop below 0x80 because
// the top bit marks a release when a key is sent.
TEST(KeyNames, EveryKeyIsWrittenAsANameThatReadsBackAsIt) {
  for (bool extended : {false, true}) {
    for (std::uint8_t code = 0; code < 0x80; ++code) {
      KeyCode key{extended, code};
      EXPECT_EQ(key_code(key_name(key)), key) << key_name(key);
    }
  }
  EXPECT_EQ(key_name({false, 0x01}), "Esc");
  EXPECT_EQ(key_name({false, 0x1E}), "A");
  // A key without a name is written as a number that the reader accepts.
  EXPECT_EQ(key_name({true, 0x1D}), "0xE01D");
}

TEST(Script, ALineWrittenForAnActionReadsBackAsIt) {
  const InputAction actions[] = {
      {InputAction::Kind::press, {true, 0x48}},
      {InputAction::Kind::release, {false, 0x2A}},
      {.kind = InputAction::Kind::mouse, .x = -5, .y = 199, .buttons = 2},
      {InputAction::Kind::undo},
      {InputAction::Kind::redo},
      {.kind = InputAction::Kind::back, .to = 4},
  };
  // Step 17 must stay later than the back action's target, 4, or the parser would refuse that
  // line.
  for (const InputAction& a : actions) {
    std::string line = script_line(17, a);
    SCOPED_TRACE(line);
    Script s = parse(line + "\n");
    ASSERT_EQ(s.at(17).size(), 1u);
    // Compares the whole action, so fields its kind does not use must come back at their defaults.
    EXPECT_EQ(s.at(17)[0], a);
  }
  EXPECT_EQ(script_line(3, actions[2]), "3 mouse -5 199 right");
  EXPECT_EQ(script_line(17, actions[5]), "17 back 4");
}

// A release sets the top bit of the code alone and leaves the prefix as it is: 0x48 becomes 0xC8
// after the same 0xE0, and 0x19 becomes 0x99.
TEST(KeyNames, GreyKeysAreSentAfterThePrefix) {
  EXPECT_EQ(key_bytes({true, 0x48}, false), (std::vector<std::uint8_t>{0xE0, 0x48}));
  EXPECT_EQ(key_bytes({true, 0x48}, true), (std::vector<std::uint8_t>{0xE0, 0xC8}));
  EXPECT_EQ(key_bytes({false, 0x19}, true), (std::vector<std::uint8_t>{0x99}));
}

}  // namespace
}  // namespace host
