#include "host/common/files/user_folder.h"

#include <gtest/gtest.h>

namespace host {
namespace {

// The XDG rule every user folder follows (snapshots, settings, window state, screenshots'
// user-dirs file): an absolute path in the variable, else the fallback under the home folder.
TEST(UserFolder, FollowsTheXdgRule) {
  struct Case {
    const char* xdg_value;
    const char* home;
    const char* folder;
  };
  const Case cases[] = {
      {"/x/state", "/home/u", "/x/state"},
      {"/x/state", nullptr, "/x/state"},
      {"relative", "/home/u", "/home/u/.local/state"},
      {"", "/home/u", "/home/u/.local/state"},
      {nullptr, "/home/u", "/home/u/.local/state"},
      {"relative", nullptr, ""},
      {nullptr, "", ""},
      {nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.xdg_value ? c.xdg_value : "(unset)") + ", " +
                 (c.home ? c.home : "(unset)"));
    EXPECT_EQ(user_folder(c.xdg_value, c.home, ".local/state"), c.folder);
  }
}

}  // namespace
}  // namespace host
