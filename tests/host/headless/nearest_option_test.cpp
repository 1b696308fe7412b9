#include "host/headless/nearest_option.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host {
namespace {

TEST(NearestOption, ASlipFindsTheOptionAndAnotherWordNone) {
  const std::vector<std::string> known = {"--fps",         "--scaling",  "--steps",
                                          "--dump-state",  "--dump-raw", "--headless",
                                          "--text-screen", "--dir",      "--vsync"};
  struct Case {
    const char* unknown;
    const char* expected;  // null: no suggestion
  };
  const Case kCases[] = {
      {"--scalling", "--scaling"},      // a letter added
      {"--step", "--steps"},            // dropped
      {"--dump-stat", "--dump-state"},  //
      {"--dupm-raw", "--dump-raw"},     // two swapped
      {"--hedaless", "--headless"},     //
      {"--fsp", "--fps"},               // a short name: one swap is still a slip
      {"--vsink", "--vsync"},           // two changed
      {"--fpx-y", nullptr},             // too many for a short name
      {"--colour", nullptr},
      {"--text", nullptr},  // a part of a name is another word
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.unknown);
    std::optional<std::string> nearest = nearest_option(c.unknown, known);
    if (c.expected) {
      EXPECT_EQ(nearest, std::string(c.expected));
    } else {
      EXPECT_EQ(nearest, std::nullopt);
    }
  }
  EXPECT_EQ(nearest_option("--fps", {}), std::nullopt);
}

}  // namespace
}  // namespace host
