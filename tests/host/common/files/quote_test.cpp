/*
 * Table-driven checks of how text is made fit for messages: control characters become escapes,
 * quoting adds and escapes apostrophes, and long input is cut where paths are not.
 */
#include "host/common/files/quote.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(QuotedInput, EscapesControlCharactersAndCutsLongInput) {
  const std::string long_input(100, 'a');
  const std::string cut_before_utf8 = std::string(kQuotedBytes - 1, 'b') + "\u00e9z";
  struct Case {
    std::string input, quoted;
  };
  const Case cases[] = {
      {"plain.txt", "'plain.txt'"},
      {"", "''"},
      {"a\nb\tc\rd", "'a\\nb\\tc\\rd'"},
      {"\x1b[31mred\x7f", "'\\x1B[31mred\\x7F'"},
      {"it's a\\b", "'it\\'s a\\\\b'"},
      {"caf\u00e9", "'caf\u00e9'"},
      {long_input, "'" + std::string(kQuotedBytes, 'a') + "...'"},
      {cut_before_utf8, "'" + std::string(kQuotedBytes - 1, 'b') + "...'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(quoted_input(c.input), c.quoted);
  }
  // Without surrounding quotes the apostrophe needs no backslash.
  EXPECT_EQ(printable("it's\n"), "it's\\n");
}

TEST(QuotedPath, EscapedButNeverCut) {
  const std::string long_path = "/" + std::string(100, 'd') + "/it's\n.conf";
  EXPECT_EQ(quoted_path(long_path), "'/" + std::string(100, 'd') + "/it\\'s\\n.conf'");
  EXPECT_EQ(printable_path("/a\tb/" + std::string(100, 'c')), "/a\\tb/" + std::string(100, 'c'));
}

}  // namespace
}  // namespace host
