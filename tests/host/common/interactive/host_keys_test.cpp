#include "host/common/interactive/host_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host {
namespace {

// USB HID usages.
constexpr int kP = 0x13;
constexpr int kF2 = 0x3B;
constexpr int kF3 = 0x3C;
constexpr int kF5 = 0x3E;
constexpr int kEnter = 0x28;
constexpr int kPause = 0x48;

TEST(HostKeys, OnlyTheirCombinationsAreTheWindows) {
  struct Case {
    const char* name;
    int usage;
    bool ctrl, alt;
    const HostKey* expected;
  };
  auto action = [](HostAction a) {
    for (const HostKey& k : host_keys()) {
      if (k.action == a) return &k;
    }
    return static_cast<const HostKey*>(nullptr);
  };
  const Case cases[] = {
      {"Ctrl+P", kP, true, false, host_key(kP, true, false)},
      {"P", kP, false, false, nullptr},
      {"Alt+P", kP, false, true, nullptr},
      {"Pause", kPause, false, false, action(HostAction::pause)},
      {"Ctrl+F5", kF5, true, false, action(HostAction::screenshot)},
      {"F5", kF5, false, false, nullptr},
      {"Ctrl+F2", kF2, true, false, action(HostAction::save_snapshot)},
      {"Ctrl+F3", kF3, true, false, action(HostAction::load_snapshot)},
      {"F2", kF2, false, false, nullptr},
      {"Alt+Enter", kEnter, false, true, action(HostAction::fullscreen)},
      {"Enter", kEnter, false, false, nullptr},
      {"Ctrl+Alt+Enter", kEnter, true, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(host_key(c.usage, c.ctrl, c.alt), c.expected);
  }
  ASSERT_NE(host_key(kP, true, false), nullptr);
  EXPECT_EQ(host_key(kP, true, false)->action, HostAction::pause);
}

// As --help and docs/USAGE.md name them.
TEST(HostKeys, AreLabelledByTheKeyTable) {
  std::vector<std::string> labels;
  for (const HostKey& key : host_keys()) {
    if (!key.does.empty()) labels.push_back(host_key_label(key));
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"Alt+Enter", "Ctrl+F2", "Ctrl+F3", "Ctrl+F5", "Pause",
                                              "Ctrl+P"}));
}

}  // namespace
}  // namespace host
