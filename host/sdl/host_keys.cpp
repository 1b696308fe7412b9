/*
 * Holds the window's own key combinations and finds the one that a key press makes. The lookup
 * goes from the usage to a physical key, then compares that key's code and the single modifier
 * with each row. The returned pointer refers to the constant table, so it stays valid for the
 * whole run.
 */
#include "host/sdl/host_keys.h"

#include <array>

#include "host/common/input/key_table.h"

namespace host::sdl {

namespace {

// clang-format off
// key          modifier        action                       keys          does
constexpr std::array kHostKeys = std::to_array<HostKey>({
  {"Enter",       Modifier::alt,  HostAction::fullscreen,     "Alt+Enter",  "switch between full screen and a window"},
  {"NumpadEnter", Modifier::alt,  HostAction::fullscreen,     "",           ""},
  {"F2",          Modifier::ctrl, HostAction::save_snapshot,  "Ctrl+F2",    "save a snapshot of the whole PC"},
  {"F3",          Modifier::ctrl, HostAction::load_snapshot,  "Ctrl+F3",    "load the newest snapshot"},
  {"F5",          Modifier::ctrl, HostAction::screenshot,     "Ctrl+F5",    "save screenshots of both screens"},
  {"Pause",       Modifier::none, HostAction::pause,          "Pause",      "pause or go on (the whole PC stops)"},
  {"KeyP",        Modifier::ctrl, HostAction::pause,          "Ctrl+P",     "pause or go on"},
});
// clang-format on

}  // namespace

std::span<const HostKey> host_keys() {
  return kHostKeys;
}

const HostKey* host_key(int usage, bool ctrl, bool alt) {
  // Ctrl wins when both are held: Ctrl+Alt+F2 saves a snapshot, but Ctrl+Alt+Enter matches no row.
  // Likewise Pause works only with neither held.
  Modifier held = ctrl ? Modifier::ctrl : alt ? Modifier::alt : Modifier::none;
  const PhysicalKey* pressed = key_of_usage(usage);
  if (!pressed) return nullptr;
  for (const HostKey& key : kHostKeys) {
    if (key.dom_code == pressed->dom_code && key.modifier == held) return &key;
  }
  return nullptr;
}

}  // namespace host::sdl
