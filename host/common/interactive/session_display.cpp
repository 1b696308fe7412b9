#include "host/common/interactive/session_display.h"

#include "host/common/screens/program_view.h"

namespace host {

namespace {

// How long the strip lists the keys after the start, and each page of them where they need
// more lines than the strip has left (three pages in all); over the last kKeysFade they fade
// out in kKeysFadeSteps steps.
constexpr auto kKeysShownFor = std::chrono::seconds(15);
constexpr auto kKeysPageFor = std::chrono::seconds(5);
constexpr auto kKeysFade = std::chrono::milliseconds(2000);
constexpr int kKeysFadeSteps = 4;

}  // namespace

SessionDisplay::SessionDisplay(std::vector<HostAction> working_actions)
    : working_actions_(std::move(working_actions)), keys_until_(Clock::now() + kKeysShownFor) {}

void SessionDisplay::tell(std::string message) {
  messages_.tell(std::move(message), Clock::now());
}

void SessionDisplay::warn(std::string message) {
  messages_.warn(std::move(message), Clock::now());
}

void SessionDisplay::show(FrontEnd& front_end, const SessionShown& state, Clock::time_point now) {
  TitleState title;
  title.edit_mode = in_edit_mode(state.ds);
  title.paused = state.paused;
  title.recording = state.recording;
  title.replaying = state.replaying;
  title.editor_unseen = title.edit_mode && !front_end.shows_text();
  title.notice = messages_.shown(now);
  if (title.notice.empty() && state.fault) title.notice = state.fault->report;
  if (title != title_shown_) {
    front_end.show_title(title);
    title_shown_ = title;
  }
  StripState strip{.fault = state.fault,
                   .paused = state.paused,
                   .time = state.time,
                   .timeline = state.timeline,
                   .message = title.notice,
                   .editor = editor_view(state.ds),
                   .pads = state.pads,
                   .by_touch = front_end.by_touch()};
  if (Clock::duration left = keys_until_ - now; left > Clock::duration::zero()) {
    strip.keys = working_actions_;
    strip.keys_page = int((kKeysShownFor - left) / kKeysPageFor);
    if (left <= kKeysFade) {
      // Steps still to go, kKeysFadeSteps down to 1, each a fainter shade.
      auto steps = left / std::chrono::duration_cast<Clock::duration>(kKeysFade / kKeysFadeSteps);
      strip.keys_percent = int(100 * (steps + 1) / (kKeysFadeSteps + 1));
    }
  }
  if (strip != strip_shown_) {
    front_end.show_strip(strip_lines(strip));
    strip_shown_ = strip;
  }
}

}  // namespace host
