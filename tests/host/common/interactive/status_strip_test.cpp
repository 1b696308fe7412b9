/*
 * Checks how strip_lines turns a StripState into a fixed number of text lines. What matters most
 * takes the first lines, and the list of keys comes last, wrapped into the lines left over and
 * shown in pages when it needs more. No clock is involved: the page and the fading of the keys are
 * fields of the state, so a caller decides how they change with time. Each test sets only the
 * fields it is about and leaves the rest at their defaults.
 */
#include "host/common/interactive/status_strip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace host {
namespace {

// Neither editing objects nor moving the map, so only the type of new objects is told.
const EditorView kMenu{.new_type = "LEAFPLAT"};
// Editing objects is what adds the key hints and the legend; a selection without it is named with
// its speed but no keys.
const EditorView kObjects{.new_type = "LEAFPLAT2",
                          .editing_objects = true,
                          .selected = EditorView::Selected{"PLAYER", 3}};
const std::string kLegend =
    "outlines: cyan the objects, yellow the selected one's limits, magenta its start";

TEST(StatusStrip, FirstThingsFirst) {
  struct Case {
    const char* name;
    StripState state;
    StripLines expected;
  };
  // Together the cases fix the order: fault and its keys, pause, message, a dialog without room,
  // editor, legend, pads, keys. With three lines, whatever comes later is pushed out: a pause, a
  // message and the editor's state leave none for the legend. A message with the same text as the
  // fault takes no line of its own.
  const Case kCases[] = {
      {"nothing to say", {}, {}},
      {"paused, and a message",
       {.paused = true, .message = "snapshot saved: a.snap"},
       {"paused: Pause/Ctrl+P goes on, Ctrl+Left/Ctrl+Right a frame", "snapshot saved: a.snap",
        ""}},
      {"the menu", {.editor = kMenu}, {"editor: new objects LEAFPLAT", "", ""}},
      {"the map moving",
       {.editor = EditorView{.new_type = "LEAFPLAT", .moving_map = true}},
       {"editor: new objects LEAFPLAT  arrows move the map", "", ""}},
      {"objects, with the legend",
       {.editor = kObjects},
       {"editor: new objects LEAFPLAT2 (F1/F2)  selected PLAYER, speed 3 (F5/F6)", kLegend, ""}},
      {"a dialog that found no room, before the editor's state",
       {.editor = EditorView{.new_type = "LEAFPLAT", .editing_objects = true, .no_dialog = true}},
       {"no room for that dialog (too many objects): F12 twice gives the menu",
        "editor: new objects LEAFPLAT (F1/F2)", kLegend}},
      {"a selection kept after STOP",
       {.editor = EditorView{.new_type = "LEAFPLAT", .selected = EditorView::Selected{"?", 1}}},
       {"editor: new objects LEAFPLAT  selected ?, speed 1", "", ""}},
      {"the pads connected, before the keys",
       {.pads = {"Pad One", "Pad Two"}, .keys = {HostAction::pause}},
       {"pads: Pad One, Pad Two", "O/P walk  F12 editor  Esc quits  Pause/Ctrl+P pause", ""}},
      {"one pad, after the editor",
       {.editor = kMenu, .pads = {"Pad One"}},
       {"editor: new objects LEAFPLAT", "pad: Pad One", ""}},
      {"a fault first, said once, with the keys that still act",
       {.fault = StripFault{"the program faulted at step 9: a fault",
                            {HostAction::load_snapshot, HostAction::undo}},
        .message = "the program faulted at step 9: a fault",
        .editor = kMenu},
       {"the program faulted at step 9: a fault",
        "now: Ctrl+F3 load snapshot  Ctrl+Z undo  Esc ends", "editor: new objects LEAFPLAT"}},
      {"a fault with nothing to load or undo",
       {.fault = StripFault{"the program faulted at step 0: a fault"}},
       {"the program faulted at step 0: a fault", "now: Esc ends", ""}},
      {"a pause and a message push the legend out",
       {.paused = true, .message = "m", .editor = kObjects},
       {"paused: Pause/Ctrl+P goes on, Ctrl+Left/Ctrl+Right a frame", "m",
        "editor: new objects LEAFPLAT2 (F1/F2)  selected PLAYER, speed 3 (F5/F6)"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(strip_lines(c.state).lines, c.expected);
  }
}

TEST(StatusStrip, TheKeysNameTheProgramsAndTheHostActionsThatWork) {
  StripLines strip = strip_lines({.keys = {HostAction::fullscreen, HostAction::save_snapshot,
                                           HostAction::load_snapshot, HostAction::screenshot,
                                           HostAction::undo, HostAction::redo, HostAction::pause}})
                         .lines;
  // The lines are joined because the wrapping decides which line a key lands on, and the test does
  // not depend on that.
  std::string all = strip[0] + " " + strip[1] + " " + strip[2];
  for (const char* key :
       {"O/P walk", "F12 editor", "Esc quits", "Alt+Enter full screen", "Ctrl+F2 save snapshot",
        "Ctrl+F3 load snapshot", "Ctrl+F5 screenshots", "Pause/Ctrl+P pause"}) {
    EXPECT_NE(all.find(key), std::string::npos) << key << " not in " << all;
  }
  for (const std::string& line : strip) EXPECT_LE(line.size(), std::size_t(kStripColumns));
  // With a single host action everything fits on the first line, the program's own keys ahead of
  // the host's.
  EXPECT_EQ(strip_lines({.keys = {HostAction::pause}}).lines[0],
            "O/P walk  F12 editor  Esc quits  Pause/Ctrl+P pause");
}

// Whichever host actions work, each line of keys is whole items that fit, the gaps between them
// counted: none is cut. Every set of the table's actions is tried, so some line comes out within
// a gap of the strip's width.
TEST(StatusStrip, KeysWrapAsWholeItemsThatFit) {
  // Each action is taken once, however many keys lead to it, since the state lists actions and not
  // keys.
  std::vector<HostAction> all;
  for (const HostKey& key : host_keys()) {
    if (std::find(all.begin(), all.end(), key.action) == all.end()) all.push_back(key.action);
  }
  // The loop below doubles with each action: 19 of them give 524287 sets. The bound also keeps the
  // shift well within 32 bits.
  ASSERT_LT(all.size(), 20u);
  // Each bit of set stands for one action, so 5 (binary 101) tries all[0] and all[2]. The empty
  // set is left out.
  for (std::uint32_t set = 1; set < (1u << all.size()); ++set) {
    std::vector<HostAction> actions;
    for (std::size_t i = 0; i < all.size(); ++i) {
      if (set & (1u << i)) actions.push_back(all[i]);
    }
    for (const std::string& line : strip_lines({.keys = actions}).lines) {
      ASSERT_LE(line.size(), std::size_t(kStripColumns)) << line;
      // Three dots are the mark of a line that was cut, so their absence shows that items were
      // moved to the next line whole.
      ASSERT_EQ(line.find("..."), std::string::npos) << line;
    }
  }
}

// Keys that need more lines than are left come a page of those lines at a time, round again
// after the last.
TEST(StatusStrip, KeysThatDoNotFitComeAPageAtATime) {
  std::vector<HostAction> all;
  for (const HostKey& key : host_keys()) {
    if (std::find(all.begin(), all.end(), key.action) == all.end()) all.push_back(key.action);
  }
  StripLines first = strip_lines({.keys = all}).lines;
  // The full list needs more than three lines but no more than six, so there are two pages: page 1
  // holds the rest and page 2 is page 0 again. A new host action that makes the list longer than
  // six lines would break the expectation below.
  StripLines second = strip_lines({.keys = all, .keys_page = 1}).lines;
  EXPECT_EQ(first[0].substr(0, 8), "O/P walk");
  EXPECT_NE(second[0], first[0]);
  EXPECT_NE(second[0], "");
  EXPECT_EQ(strip_lines({.keys = all, .keys_page = 2}).lines, first);
  // With a message on the first line the pages are of two lines.
  StripLines message_first = strip_lines({.message = "m", .keys = all}).lines;
  // The message leaves two lines for keys, so page 0 shows the first two lines of the list and
  // page 1 starts at the third. The wrapping itself does not change, only where the pages divide.
  EXPECT_EQ(message_first, (StripLines{"m", first[0], first[1]}));
  EXPECT_EQ(strip_lines({.message = "m", .keys = all, .keys_page = 1}).lines[1], first[2]);
}

// A touch screen has no Ctrl or Alt: its buttons are named, paused or after a fault too.
TEST(StatusStrip, OnATouchScreenTheButtonsNotTheKeys) {
  // The fault and its keys take two lines and the pause the third, so the list of keys finds no
  // room. The undo button comes from the fault's own actions, not from the keys field.
  StripLines strip = strip_lines({.fault = StripFault{"fault", {HostAction::undo}},
                                  .paused = true,
                                  .keys = {HostAction::undo, HostAction::pause},
                                  .by_touch = true})
                         .lines;
  EXPECT_EQ(strip, (StripLines{"fault", "now: [undo]  Esc ends",
                               "paused: [pause] goes on, [frame back]/[frame on] a frame"}));
  // Only the host actions turn into buttons; the program's own keys keep their names.
  EXPECT_EQ(strip_lines({.keys = {HostAction::undo, HostAction::pause}, .by_touch = true}).lines[0],
            "O/P walk  F12 editor  Esc quits  [undo]  [pause]");
}

TEST(StatusStrip, OnlyTheKeysFade) {
  // The percentages run beside the lines: the pause stays at 100, the line of keys takes the 40,
  // and the empty third line stays at 100.
  Strip strip = strip_lines({.paused = true, .keys = {HostAction::pause}, .keys_percent = 40});
  EXPECT_EQ(strip.lines[1], "O/P walk  F12 editor  Esc quits  Pause/Ctrl+P pause");
  EXPECT_EQ(strip.percent, (std::array<int, kStripLines>{100, 40, 100}));
}

TEST(StatusStrip, ALongOrForeignMessageIsCutToPlainText) {
  // The accented letter is two bytes in UTF-8 and the escape character one, and each such byte
  // becomes a question mark, which gives the three after "caf". The rest of the escape sequence is
  // plain text and stays. The message is 128 characters long, enough to be cut.
  std::string message = "snapshot refused: caf\xC3\xA9\x1B[2J " + std::string(100, 'x');
  std::string line = strip_lines({.message = message}).lines[0];
  EXPECT_EQ(line.size(), std::size_t(kStripColumns));
  EXPECT_EQ(line.substr(0, 29), "snapshot refused: caf???[2J x");
  // The dots are counted in the width: they replace the last three columns and do not follow them.
  EXPECT_EQ(line.substr(kStripColumns - 3), "...");
}

}  // namespace
}  // namespace host
