/*
 * Checks the host key table from two sides: which key and modifier combinations host_key matches
 * to an action, and which labels host_key_label gives the entries of host_keys(). Both tests run
 * on the table alone, with no session.
 */
#include "host/common/interactive/host_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/host/common/input/usages.h"

namespace host {
namespace {

TEST(HostKeys, OnlyTheirCombinationsAreTheWindows) {
  struct Case {
    const char* name;
    int usage;
    bool ctrl, alt, shift;
    // Empty where host_key must return null.
    std::optional<HostAction> expected;
  };
  // Near misses sit beside the matches: Alt+Enter is fullscreen but Ctrl+Alt+Enter is nothing.
  // Shift makes no difference to Ctrl+F2, yet turns Ctrl+Z from undo into redo.
  const Case cases[] = {
      {"Ctrl+P", kP, true, false, false, HostAction::pause},
      {"P", kP, false, false, false, std::nullopt},
      {"Alt+P", kP, false, true, false, std::nullopt},
      {"Pause", kPause, false, false, false, HostAction::pause},
      {"Ctrl+F5", kF5, true, false, false, HostAction::screenshot},
      {"F5", kF5, false, false, false, std::nullopt},
      {"Ctrl+F2", kF2, true, false, false, HostAction::save_snapshot},
      {"Ctrl+Shift+F2", kF2, true, false, true, HostAction::save_snapshot},
      {"Ctrl+F3", kF3, true, false, false, HostAction::load_snapshot},
      {"F2", kF2, false, false, false, std::nullopt},
      {"Alt+Enter", kEnter, false, true, false, HostAction::fullscreen},
      {"Enter", kEnter, false, false, false, std::nullopt},
      {"Ctrl+Alt+Enter", kEnter, true, true, false, std::nullopt},
      {"Ctrl+Z", kZ, true, false, false, HostAction::undo},
      {"Ctrl+Shift+Z", kZ, true, false, true, HostAction::redo},
      {"Shift+Z", kZ, false, false, true, std::nullopt},
      {"Ctrl+Y", kY, true, false, false, HostAction::redo},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HostKey* key = host_key(c.usage, c.ctrl, c.alt, c.shift);
    // A null key becomes nullopt, so both kinds of row share one comparison and null is not
    // dereferenced.
    EXPECT_EQ(key ? std::optional(key->action) : std::nullopt, c.expected);
  }
}

// As --help and docs/USAGE.md name them.
TEST(HostKeys, AreLabelledByTheKeyTable) {
  std::vector<std::string> labels;
  for (const HostKey& key : host_keys()) {
    // An entry with an empty description needs no place in the list below.
    if (!key.does.empty()) labels.push_back(host_key_label(key));
  }
  // The comparison is ordered, so reordering described entries in the table fails here too.
  EXPECT_EQ(labels, (std::vector<std::string>{"Alt+Enter", "Ctrl+F2", "Ctrl+F3", "Ctrl+F4",
                                              "Ctrl+F5", "Ctrl+F9", "Ctrl+F10", "Ctrl+Z", "Ctrl+Y",
                                              "Ctrl+Shift+Z", "Ctrl+Right", "Ctrl+Left", "Ctrl+Up",
                                              "Ctrl+Down", "Pause", "Ctrl+P"}));
}

}  // namespace
}  // namespace host
