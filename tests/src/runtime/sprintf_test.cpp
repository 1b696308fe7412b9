#include "src/runtime/sprintf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "src/frame/instance.h"
#include "src/runtime/malloc.h"
#include "tests/program_test.h"

namespace zorban {
namespace {

class StringsTest : public ProgramTest {
 protected:
  void SetUp() override { init_mem(); }

  // A copy of text in the arena.
  Near<char> put(const std::string& text) {
    Near<char> at{zorban::malloc(u16(text.size() + 1))};
    std::memcpy(at.get(), text.c_str(), text.size() + 1);
    return at;
  }
  // Room for a result, filled with a byte that shows what was not written.
  Near<char> room() {
    Near<char> at{zorban::malloc(64)};
    std::memset(at.get(), '#', 64);
    return at;
  }
  static std::string text(Near<char> s) { return s.get(); }
};

TEST_F(StringsTest, SprintfDirectives) {
  struct Case {
    const char* format;
    std::initializer_list<u16> args;
    const char* expected;
  };
  Near<char> bc = put("bc");
  // clang-format off
  const Case cases[] = {
    {"%d",           {0},                ""},
    {"%d",           {7},                "7"},
    {"%d",           {65535},            "65535"},
    {"%d",           {w16(-1)},          "65535"},
    {"%d",           {10000},            "10000"},
    {"x=%d, %c%s",   {12, 'A', bc.off},  "x=12, Abc"},
    {"100%%",        {},                 "100%"},
    {"%q!",          {},                 "q!"},
    {"end %",        {},                 "end %"},
    {"%d %d",        {3},                "3 "},
    {"[%d]",         {0},                "[]"},
    {"",             {},                 ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    Near<char> out = room();
    zorban::sprintf(out, put(c.format), c.args);
    EXPECT_EQ(text(out), c.expected);
  }
}

TEST_F(StringsTest, StrcpyzReturnsItsTerminator) {
  Near<char> out = room();
  EXPECT_EQ(strcpyz(out, put("")), out);
  EXPECT_EQ(text(out), "");
  Near<char> end = strcpyz(out, put("abc"));
  EXPECT_EQ(end.off, out.off + 3);
  EXPECT_EQ(text(out), "abc");
  EXPECT_EQ(out.get()[4], '#');
}

TEST_F(StringsTest, Strlen) {
  EXPECT_EQ(zorban::strlen(put("")), 0);
  EXPECT_EQ(zorban::strlen(put("hello")), 5);
}

// A string that runs past the data segment's end, where nothing lies, is a fault, not a hang.
TEST_F(StringsTest, AStringThatNeverEndsFaults) {
  Near<char> s = put("ab");
  // A copy one byte ahead of its source carries the first character on to the segment's end.
  EXPECT_THROW(strcpyz({u16(s.off + 1)}, s), pc::ProgramFault);
  EXPECT_THROW(zorban::strlen(s), pc::ProgramFault);
  EXPECT_THROW(zorban::sprintf({u16(s.off + 1)}, s, {}), pc::ProgramFault);
}

TEST_F(StringsTest, AtoiReadsTheLastRunOfDigits) {
  struct Case {
    const char* text;
    i16 expected;
  };
  // clang-format off
  const Case cases[] = {
    {"123",   123},   {"-45",  -45},  {"1234", 1234}, {"70000", 4464},
    {"",      0},     {"abc",  0},    {"0",    0},    {"12ab",  12},
    {"ab12",  12},    {"1 2",  2},    {"5-3",  -3},   {"-",     0},
    {"65535", -1},    {"--7",  -7},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(zorban::atoi(put(c.text)), c.expected);
  }
}

TEST_F(StringsTest, MakenumRoundTripsThroughAtoi) {
  Near<char> out = room();
  for (u32 v = 0; v <= 65535; ++v) {
    makenum(u16(v), out);
    ASSERT_EQ(u16(zorban::atoi(out)), v) << text(out);
  }
  // No digit is written for 0, the units included: the empty text, which reads back as 0.
  makenum(0, out);
  EXPECT_EQ(text(out), "");
  makenum(907, out);
  EXPECT_EQ(text(out), "907");
}

}  // namespace
}  // namespace zorban
