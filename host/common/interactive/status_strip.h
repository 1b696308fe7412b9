#pragma once
// The status strip: a few lines of text the window and the page draw outside the emulated
// screens (below them, over their edge in full screen), never in the PC's memory. What it
// says, first things first: that the PC is paused, for as long as it is; the session's speed,
// step and frame (time_keys.h); the host's message on
// show (host_messages.h); after a program fault, for as long as the session holds on it, the
// fault and the keys that still act; in edit mode, a dialog that found no room, the editor's
// state and, while objects are edited, what the outline colours mean; the timeline while paused
// or going back; the game pads connected; in the first seconds of a start, the keys that work
// there, a page at a time when they need more lines than are left.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "host/common/interactive/host_keys.h"
#include "host/common/interactive/timeline_bar.h"
#include "host/common/screens/program_view.h"

namespace host {

inline constexpr int kStripLines = 3;
// A line is cut to this many characters, so the strip of a one-screen window shows it whole
// beside its margin.
inline constexpr int kStripColumns = 79;

// A program fault the session holds on: its report, and the host actions that still act there
// (a snapshot load, an undo to before it); Escape ends the session.
struct StripFault {
  std::string report;
  std::vector<HostAction> acting{};
  friend bool operator==(const StripFault&, const StripFault&) = default;
};

struct StripState {
  std::optional<StripFault> fault{};
  bool paused = false;
  // The session's time (time_keys.h): its speed while not 1x, a rewind or a scrub.
  std::string time{};
  // The timeline (timeline_bar.h), shown while paused or going back.
  std::optional<TimelineBar> timeline{};
  std::string message{};
  std::optional<EditorView> editor{};
  // The names of the game pads connected.
  std::vector<std::string> pads{};
  // The keys to list: the program's and those of these host actions; none, no keys. They are
  // drawn at keys_percent of full brightness.
  std::vector<HostAction> keys{};
  int keys_percent = 100;
  // When the keys need more lines than the strip has left, they are shown a page of those
  // lines at a time: this one, counted round.
  int keys_page = 0;
  // On a touch screen the host's actions are named by what their buttons do, not by keys.
  bool by_touch = false;
  friend bool operator==(const StripState&, const StripState&) = default;
};

// kStripLines lines, unused ones empty; characters are ASCII (anything else becomes '?').
using StripLines = std::array<std::string, kStripLines>;

// The lines and how bright each is drawn, in percent: the keys fade out before they go.
struct Strip {
  StripLines lines{};
  std::array<int, kStripLines> percent{100, 100, 100};
  // Where the timeline's bar is, if the strip shows it: a drag on it scrubs.
  struct TimelinePlace {
    int line;
    int from_column;  // to the line's end
    friend bool operator==(const TimelinePlace&, const TimelinePlace&) = default;
  };
  std::optional<TimelinePlace> timeline{};
  friend bool operator==(const Strip&, const Strip&) = default;
};

Strip strip_lines(const StripState& state);

}  // namespace host
