#include "host/sdl/host_keys.h"

#include <array>

namespace host::sdl {

namespace {

// USB HID usages.
constexpr int kEnter = 0x28;
constexpr int kKeypadEnter = 0x58;
constexpr int kF2 = 0x3B;
constexpr int kF3 = 0x3C;
constexpr int kF5 = 0x3E;
constexpr int kPause = 0x48;
constexpr int kP = 0x13;

// clang-format off
// usage          modifier        action                       keys          does
constexpr std::array kHostKeys = std::to_array<HostKey>({
  {kEnter,        Modifier::alt,  HostAction::fullscreen,     "Alt+Enter",  "switch between full screen and a window"},
  {kKeypadEnter,  Modifier::alt,  HostAction::fullscreen,     "",           ""},
  {kF2,           Modifier::ctrl, HostAction::save_snapshot,  "Ctrl+F2",    "save a snapshot of the whole PC"},
  {kF3,           Modifier::ctrl, HostAction::load_snapshot,  "Ctrl+F3",    "load the newest snapshot"},
  {kF5,           Modifier::ctrl, HostAction::screenshot,     "Ctrl+F5",    "save screenshots of both screens"},
  {kPause,        Modifier::none, HostAction::pause,          "Pause",      "pause or go on (the whole PC stops)"},
  {kP,            Modifier::ctrl, HostAction::pause,          "Ctrl+P",     "pause or go on"},
});
// clang-format on

}  // namespace

std::span<const HostKey> host_keys() {
  return kHostKeys;
}

const HostKey* host_key(int usage, bool ctrl, bool alt) {
  Modifier held = ctrl ? Modifier::ctrl : alt ? Modifier::alt : Modifier::none;
  for (const HostKey& key : kHostKeys) {
    if (key.usage == usage && key.modifier == held) return &key;
  }
  return nullptr;
}

}  // namespace host::sdl
