#pragma once
// The status strip: a few lines of text the window and the page draw outside the emulated
// screens (below them, over their edge in full screen), never in the PC's memory. What it
// says, first things first: that the PC is paused, for as long as it is; the host's message on
// show (host_messages.h); in edit mode, the editor's state and, while objects are edited, what
// the outline colours mean; in the first seconds of a start, the keys.

#include <array>
#include <optional>
#include <string>

#include "host/common/screens/program_view.h"

namespace host {

inline constexpr int kStripLines = 3;
// A line is cut to this many characters, so the strip of a one-screen window shows it whole.
inline constexpr int kStripColumns = 80;

struct StripState {
  bool paused = false;
  std::string message{};
  std::optional<EditorView> editor{};
  bool keys = false;
  friend bool operator==(const StripState&, const StripState&) = default;
};

// kStripLines lines, unused ones empty; characters are ASCII (anything else becomes '?').
using StripLines = std::array<std::string, kStripLines>;

StripLines strip_lines(const StripState& state);

}  // namespace host
