/*
 * Translates the page's time buttons and timeline drags into calls on the session core, and tells
 * the page where the strip draws its timeline. Buttons are matched by name against
 * kPageTimeButtons, and their press and release reach the core as one action going on and off.
 */
#include "host/web/page_time.h"

#include <emscripten.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <string_view>

namespace host::web {

namespace {

// clang-format off
EM_JS(void, js_show_timeline, (int line, int from_column), {
  zorbanPage.showTimeline(line, from_column);
});
// clang-format on

const PageTimeButton& time_button(const std::string& name) {
  const PageTimeButton* found =
      std::find_if(std::begin(kPageTimeButtons), std::end(kPageTimeButtons),
                   [&](const PageTimeButton& b) { return std::string_view(b.name) == name; });
  if (found == std::end(kPageTimeButtons)) {
    throw std::logic_error("the page gave a time button of no known name: " + name);
  }
  return *found;
}

}  // namespace

void take_time_event(SessionCore& core, const PageEvent& event) {
  switch (event.kind) {
    case PageEvent::Kind::time_down: {
      const PageTimeButton& button = time_button(event.code);
      // While the session runs, "frameBack" only pauses; pressed again when paused, it sends
      // HostAction::backward.
      if (button.frame && !core.paused()) return core.run_host_key(HostAction::pause);
      return core.time_control(button.action, true);
    }
    case PageEvent::Kind::time_up:
      return core.time_control(time_button(event.code).action, false);
    case PageEvent::Kind::timeline_drag:
      // The core takes a fraction of the width: x 50 of 200 is 0.25. A width of zero would make
      // the division meaningless, so such a drag is dropped.
      if (event.width > 0) core.drag_timeline(event.x / event.width);
      return;
    case PageEvent::Kind::timeline_let_go:
      return core.let_go_of_timeline();
    default:
      return;
  }
}

void show_timeline(const std::optional<Strip::TimelinePlace>& place) {
  // Line -1 tells the page that no timeline is shown.
  js_show_timeline(place ? place->line : -1, place ? place->from_column : 0);
}

}  // namespace host::web
