#pragma once
// The page's time controls (site/time_controls.js) handed to the session core: the time
// buttons held and let go, and the strip's timeline dragged and let go; and where the strip
// shows the timeline, for the page's drag.

#include <optional>

#include "host/common/interactive/host_keys.h"
#include "host/common/interactive/session_core.h"
#include "host/common/interactive/status_strip.h"
#include "host/web/page.h"

namespace host::web {

struct PageTimeButton {
  const char* name;  // as the page's buttons (data-time) give it
  HostAction action;
  // A frame button: while the session runs its press pauses it, and while paused it steps a
  // frame, as its action's key does.
  bool frame;
};
// clang-format off
inline constexpr PageTimeButton kPageTimeButtons[] = {
    {"rewind",      HostAction::backward, false},
    {"frameBack",   HostAction::backward, true},
    {"frameOn",     HostAction::forward,  true},
    {"fastForward", HostAction::forward,  false},
    {"slower",      HostAction::slower,   false},
    {"faster",      HostAction::faster,   false},
};
// clang-format on

// An event of the kinds time_down, time_up, timeline_drag or timeline_let_go; throws
// std::logic_error for a button of no known name.
void take_time_event(SessionCore& core, const PageEvent& event);

// The strip's line that holds the timeline and the column its bar starts at, or none.
void show_timeline(const std::optional<Strip::TimelinePlace>& place);

}  // namespace host::web
