#pragma once
// The hosts' own keys, the window's and the page's alike. The program never sees them: a key
// pressed with Ctrl, and the keys of this table, go to the host and not to the emulated
// keyboard.

#include <span>
#include <string_view>

namespace host {

enum class HostAction { fullscreen, screenshot, pause, save_snapshot, load_snapshot };

enum class Modifier { none, ctrl, alt };

struct HostKey {
  std::string_view dom_code;  // the key pressed with the modifier, as the key table names it
  Modifier modifier;
  HostAction action;
  std::string_view keys;  // as --help and docs/USAGE.md name them
  std::string_view does;
};

std::span<const HostKey> host_keys();

// The host key a press of `usage` with these modifiers held makes, or null.
const HostKey* host_key(int usage, bool ctrl, bool alt);

}  // namespace host
