/*
 * Holds the table of the host's own key combinations and looks key presses up in it. A press
 * arrives as a USB usage, is turned into a key table row, and is matched by that row's browser
 * code together with one Modifier value. Labels for help go the other way, from a table entry to
 * the key table's label.
 */
#include "host/common/interactive/host_keys.h"

#include <array>

#include "host/common/input/key_table.h"

namespace host {

namespace {

// clang-format off
// key         modifier         action          does (none: left out of help)
constexpr std::array kHostKeys = [] {
  using enum HostAction;
  // Each dom_code here must have a row in the key table, since host_key_label uses that row
  // without a check. A pair of key and modifier should appear once, because the search stops at
  // the first match; KeyZ is listed twice, but with different modifiers.
  return std::to_array<HostKey>({
  {"Enter",       Modifier::alt,   fullscreen,     "switch between full screen and a window"},
  {"NumpadEnter", Modifier::alt,   fullscreen,     ""},
  {"F2",          Modifier::ctrl,  save_snapshot,  "save a snapshot of the whole PC"},
  {"F3",          Modifier::ctrl,  load_snapshot,  "choose a snapshot to load"},
  {"F4",          Modifier::ctrl,  resume,         "resume the last session, when the start offers it"},
  {"F5",          Modifier::ctrl,  screenshot,     "save screenshots of both screens"},
  {"F9",          Modifier::ctrl,  clip,           "start or stop a clip of what comes"},
  {"F10",         Modifier::ctrl,  past_clip,      "save the last 30 seconds as a clip"},
  {"KeyZ",        Modifier::ctrl,  undo,           "undo: back to before the last key press or click"},
  {"KeyY",        Modifier::ctrl,  redo,           "redo: forward again to where the undo was given"},
  {"KeyZ",        Modifier::ctrl_shift, redo,      "redo"},
  {"ArrowRight",  Modifier::ctrl,  forward,        "fast forward while held; while paused, a frame on"},
  {"ArrowLeft",   Modifier::ctrl,  backward,       "rewind while held; while paused, a frame back"},
  {"ArrowUp",     Modifier::ctrl,  faster,         "faster: 2x, 4x, as fast as it goes"},
  {"ArrowDown",   Modifier::ctrl,  slower,         "slower: back to 1x, 1/2x, 1/4x"},
  {"Pause",       Modifier::none,  pause,          "pause or go on (the whole PC stops)"},
  {"KeyP",        Modifier::ctrl,  pause,          "pause or go on"},
  });
}();
// clang-format on

}  // namespace

std::span<const HostKey> host_keys() {
  return kHostKeys;
}

bool is_time_action(HostAction action) {
  return action == HostAction::forward || action == HostAction::backward ||
         action == HostAction::faster || action == HostAction::slower;
}

std::string host_key_label(const HostKey& key) {
  std::string label = key.modifier == Modifier::ctrl         ? "Ctrl+"
                      : key.modifier == Modifier::alt        ? "Alt+"
                      : key.modifier == Modifier::ctrl_shift ? "Ctrl+Shift+"
                                                             : "";
  return label + std::string(key_of_dom_code(key.dom_code)->label);
}

namespace {

// The modifier must match exactly, so Pause, listed with none, is not found when Ctrl or Alt is
// passed.
const HostKey* host_key_held(const PhysicalKey& pressed, Modifier held) {
  for (const HostKey& key : kHostKeys) {
    if (key.dom_code == pressed.dom_code && key.modifier == held) return &key;
  }
  return nullptr;
}

}  // namespace

const HostKey* host_key(int usage, bool ctrl, bool alt, bool shift) {
  const PhysicalKey* pressed = key_of_usage(usage);
  if (!pressed) return nullptr;
  // The Ctrl+Shift entries are tried first, so Ctrl+Shift+Z is redo, while Ctrl+Shift+F2 finds
  // none and falls through to save_snapshot under Ctrl.
  if (ctrl && shift) {
    if (const HostKey* key = host_key_held(*pressed, Modifier::ctrl_shift)) return key;
  }
  // Ctrl outranks Alt, so Ctrl+Alt+Enter is looked up as Ctrl+Enter and gives null. Shift without
  // Ctrl is ignored: Shift+Pause still pauses.
  return host_key_held(*pressed, ctrl ? Modifier::ctrl : alt ? Modifier::alt : Modifier::none);
}

}  // namespace host
