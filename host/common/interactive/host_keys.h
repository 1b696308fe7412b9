#pragma once
// The hosts' own keys, the window's and the page's alike. The program never sees them: a key
// pressed with Ctrl, and the keys of this table, go to the host and not to the emulated
// keyboard.

#include <span>
#include <string>
#include <string_view>

namespace host {

enum class HostAction {
  fullscreen,
  screenshot,
  clip,
  past_clip,
  pause,
  save_snapshot,
  load_snapshot,
  undo,
  redo,
  forward,
  backward,
  faster,
  slower,
  resume
};

enum class Modifier { none, ctrl, alt, ctrl_shift };

struct HostKey {
  std::string_view dom_code;  // the key pressed with the modifier, as the key table names it
  Modifier modifier;
  HostAction action;
  std::string_view does;  // for --help; empty for a key left out of it
};

std::span<const HostKey> host_keys();

// The actions of the session's time (time_keys.h): held, they last until their key goes up.
bool is_time_action(HostAction action);

// The key as --help and docs/USAGE.md name it, by the key table's label: "Ctrl+F2".
std::string host_key_label(const HostKey& key);

// The host key a press of `usage` with these modifiers held makes, or null. With Ctrl and
// Shift held a key that has no Ctrl+Shift entry is taken as with Ctrl alone.
const HostKey* host_key(int usage, bool ctrl, bool alt, bool shift);

}  // namespace host
