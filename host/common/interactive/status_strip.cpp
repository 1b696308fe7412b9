/*
 * Turns the state of a session into at most kStripLines lines of plain text. strip_lines first
 * gathers every line that has something to say, the fault first and the keys last, then copies out
 * only as many as fit, so the order in which lines are pushed decides which are lost. The key
 * lines alone look at the room left, and are paged to fit it. Each line copied out goes through
 * ascii_line, which cuts it to width, so the helpers need not measure.
 */
#include "host/common/interactive/status_strip.h"

#include <vector>

#include "host/common/interactive/host_keys.h"

namespace host {

namespace {

constexpr const char* kGap = "  ";

std::string ascii_line(std::string text) {
  for (char& c : text) {
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E) c = '?';
  }
  // A text of 80 characters keeps its first 76 and gets "...", which makes 79; one of exactly 79
  // is left whole.
  if (text.size() > std::size_t(kStripColumns)) text = text.substr(0, kStripColumns - 3) + "...";
  return text;
}

std::string what_it_does(HostAction action) {
  switch (action) {
    case HostAction::fullscreen:
      return "full screen";
    case HostAction::save_snapshot:
      return "save snapshot";
    case HostAction::load_snapshot:
      return "load snapshot";
    case HostAction::screenshot:
      return "screenshots";
    case HostAction::clip:
      return "clip";
    case HostAction::past_clip:
      return "last 30 s clip";
    case HostAction::undo:
      return "undo";
    case HostAction::redo:
      return "redo";
    case HostAction::forward:
      return "fast forward";
    case HostAction::backward:
      return "rewind";
    case HostAction::faster:
      return "faster";
    case HostAction::slower:
      return "slower";
    case HostAction::resume:
      return "resume";
    case HostAction::pause:
      break;
  }
  return "pause";
}

// Every key of the action, as the table names them: "Pause/Ctrl+P".
std::string keys_of(HostAction action) {
  std::string keys;
  for (const HostKey& key : host_keys()) {
    // A key left out of the help (the keypad's Enter) is left out here too.
    if (key.action == action && !key.does.empty()) {
      keys += (keys.empty() ? "" : "/") + host_key_label(key);
    }
  }
  return keys;
}

// An action as the strip names it: with its keys, or on a touch screen as its button's.
std::string action_item(HostAction action, bool by_touch) {
  return by_touch ? "[" + what_it_does(action) + "]" : keys_of(action) + " " + what_it_does(action);
}

// The program's keys, then each host action, as lines of whole items.
std::vector<std::string> key_lines(const std::vector<HostAction>& actions, bool by_touch) {
  std::vector<std::string> items = {"O/P walk", "F12 editor", "Esc quits"};
  for (HostAction action : actions) items.push_back(action_item(action, by_touch));
  std::vector<std::string> lines(1);
  for (const std::string& item : items) {
    // An item is never split: after a line of 70, the gap of 2 and an item of 7 just fit in 79,
    // while an item of 8 starts a new line. The test for an empty line keeps an overlong item from
    // leaving a blank line before it.
    if (!lines.back().empty() &&
        lines.back().size() + std::string(kGap).size() + item.size() > std::size_t(kStripColumns)) {
      lines.emplace_back();
    }
    lines.back() += (lines.back().empty() ? "" : kGap) + item;
  }
  return lines;
}

std::string editor_line(const EditorView& editor) {
  std::string line = "editor: new objects " + editor.new_type;
  if (editor.editing_objects) line += " (F1/F2)";
  if (editor.selected) {
    line += kGap + std::string("selected ") + editor.selected->class_name + ", speed " +
            std::to_string(editor.selected->speed);
    if (editor.editing_objects) line += " (F5/F6)";
  }
  if (editor.moving_map) line += kGap + std::string("arrows move the map");
  return line;
}

// What the keys still do after a fault: "now: Ctrl+F3 load snapshot  Ctrl+Z undo  Esc ends".
std::string fault_keys_line(const StripFault& fault, bool by_touch) {
  std::string line = "now:";
  for (HostAction action : fault.acting) {
    // The line still being "now:" marks the first item, which takes one space where later ones
    // take the gap. With no action left the result is "now: Esc ends".
    line += (line == "now:" ? " " : kGap) + action_item(action, by_touch);
  }
  return line + (line == "now:" ? " " : kGap) + "Esc ends";
}

}  // namespace

Strip strip_lines(const StripState& state) {
  std::vector<std::string> lines;
  if (state.fault) {
    lines.push_back(state.fault->report);
    lines.push_back(fault_keys_line(*state.fault, state.by_touch));
  }
  if (state.paused) {
    std::string frames = state.by_touch
                             ? std::string("[frame back]/[frame on]")
                             : keys_of(HostAction::backward) + "/" + keys_of(HostAction::forward);
    lines.push_back(
        "paused: " + (state.by_touch ? std::string("[pause]") : keys_of(HostAction::pause)) +
        " goes on, " + frames + " a frame");
  }
  if (!state.time.empty()) lines.push_back(state.time);
  std::optional<Strip::TimelinePlace> timeline;
  if (state.timeline) {
    TimelineText text = timeline_text(*state.timeline, kStripColumns);
    // The line's index has to be taken before the push, while size() is still the place it will
    // get.
    timeline = Strip::TimelinePlace{int(lines.size()), text.bar_from};
    lines.push_back(std::move(text.line));
  }
  // A message that only repeats the fault's report would use up a second of the few lines for the
  // same text.
  if (!state.message.empty() && !(state.fault && state.fault->report == state.message)) {
    lines.push_back(state.message);
  }
  if (state.editor) {
    if (state.editor->no_dialog) {
      lines.push_back("no room for that dialog (too many objects): F12 twice gives the menu");
    }
    lines.push_back(editor_line(*state.editor));
    if (state.editor->editing_objects) {
      lines.push_back(
          "outlines: cyan the objects, yellow the selected one's limits, magenta its start");
    }
  }
  if (!state.pads.empty()) {
    std::string line = state.pads.size() == 1 ? "pad: " : "pads: ";
    for (std::size_t i = 0; i < state.pads.size(); ++i) line += (i ? ", " : "") + state.pads[i];
    lines.push_back(line);
  }
  // Lines from this index on are keys: it sets the room for them here and picks the lines to dim
  // in the last loop.
  std::size_t keys_from = lines.size();
  if (!state.keys.empty() && keys_from < std::size_t(kStripLines)) {
    std::vector<std::string> keys = key_lines(state.keys, state.by_touch);
    std::size_t room = kStripLines - keys_from;
    std::size_t pages = (keys.size() + room - 1) / room;
    std::size_t first = std::size_t(state.keys_page) % pages * room;
    for (std::size_t i = first; i < keys.size() && i < first + room; ++i) {
      lines.push_back(std::move(keys[i]));
    }
  }
  Strip strip;
  // The timeline may have been pushed past the last line drawn, as when a fault's two lines and
  // the pause line come before it; then no place is given, so a drag has no bar to act on.
  if (timeline && timeline->line < kStripLines) strip.timeline = timeline;
  for (std::size_t i = 0; i < strip.lines.size() && i < lines.size(); ++i) {
    strip.lines[i] = ascii_line(std::move(lines[i]));
    if (i >= keys_from) strip.percent[i] = state.keys_percent;
  }
  return strip;
}

}  // namespace host
