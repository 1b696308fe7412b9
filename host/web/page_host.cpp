#include "host/web/page_host.h"

#include <chrono>

#include "host/common/input_action.h"
#include "host/common/key_table.h"
#include "host/common/program_view.h"
#include "host/web/page_keys.h"

namespace host::web {

namespace {

// A wait for a key's release gives the browser a turn of this long each pass.
constexpr double kKeyWaitTurnMs = 1;
// How often a wait for a key repaints the page.
constexpr auto kRepaintInterval = std::chrono::milliseconds(16);

}  // namespace

PageHost::PageHost(const zorban::DataSegment& ds)
    : ds_(ds), pacer_(kVgaFramesPerSecond), ticks_(Clock::now()), last_present_(Clock::now()) {
  set_game_keys(page_key_codes());
}

void PageHost::at_poll_point(pc::Pc& pc, pc::PollPoint point) {
  if (!session_.begin_step(pc, nullptr, point)) return;
  give_bytes(pc, keyboard_.next_poll_point());
  if (point == pc::PollPoint::frame_shown) {
    present(pc);
    // The browser always gets its turn, so a slow machine still answers its user.
    Clock::duration wait = pacer_.wait_after_frame(Clock::now());
    yield_to_browser(std::chrono::duration<double, std::milli>(wait).count());
  } else {
    yield_to_browser(kKeyWaitTurnMs);
    if (Clock::now() - last_present_ >= kRepaintInterval) present(pc);
  }
  hold_while_hidden();
  take_input(pc);
  for (std::int64_t due = ticks_.take_due(Clock::now()); due > 0; --due) {
    session_.give(pc, {InputAction::Kind::tick});
  }
}

void PageHost::present(const pc::Pc& pc) {
  screens_.present(pc);
  show_pointer_where_no_cursor_is();
  last_present_ = Clock::now();
}

void PageHost::hold_while_hidden() {
  if (!page_hidden()) return;
  Clock::time_point hidden_at = Clock::now();
  wait_until_shown();
  ticks_.hold(Clock::now() - hidden_at);
}

void PageHost::take_input(pc::Pc& pc) {
  while (std::optional<PageEvent> event = next_page_event()) {
    switch (event->kind) {
      case PageEvent::Kind::key_down:
      case PageEvent::Kind::key_up:
        take_key(pc, *event);
        break;
      case PageEvent::Kind::pointer:
        take_pointer(pc, *event);
        break;
      case PageEvent::Kind::focus_lost:
        lose_focus(pc);
        break;
      case PageEvent::Kind::pointer_lost:
        release_pointer(pc);
        break;
    }
  }
}

void PageHost::take_key(pc::Pc& pc, const PageEvent& event) {
  const PhysicalKey* key = key_of_dom_code(event.code);
  if (!key) return;
  bool down = event.kind == PageEvent::Kind::key_down;
  give_bytes(pc, down ? keyboard_.press(key->usage) : keyboard_.release(key->usage));
}

void PageHost::take_pointer(pc::Pc& pc, const PageEvent& event) {
  if (event.width <= 0 || event.height <= 0) return;
  pointer_ = driver_point(Rect{0, 0, int(event.width), int(event.height)}, event.x, event.y);
  std::uint8_t pressed = std::uint8_t(event.pressed);
  std::uint8_t released = std::uint8_t(event.released);
  if (std::optional<MouseReport> report = pointer_feed_.take(*pointer_, pressed, released)) {
    give_mouse(pc, *report);
  }
}

void PageHost::lose_focus(pc::Pc& pc) {
  give_bytes(pc, keyboard_.release_all());
  release_pointer(pc);
}

void PageHost::release_pointer(pc::Pc& pc) {
  if (pointer_feed_.release_all()) give_mouse(pc, {pc.mouse.x(), pc.mouse.y(), 0});
}

void PageHost::give_bytes(pc::Pc& pc, const std::vector<std::uint8_t>& bytes) {
  for (const InputAction& action : key_actions(bytes)) session_.give(pc, action);
}

void PageHost::give_mouse(pc::Pc& pc, const MouseReport& report) {
  InputAction action{InputAction::Kind::mouse};
  action.x = std::int16_t(report.x);
  action.y = std::int16_t(report.y);
  action.buttons = report.buttons;
  session_.give(pc, action);
}

void PageHost::show_pointer_where_no_cursor_is() {
  // The browser's pointer is hidden only where the editor draws its own cursor under it.
  bool hide = pointer_ && in_play_window(*pointer_) && draws_mouse_cursor(ds_);
  if (hide == pointer_hidden_) return;
  set_pointer_hidden(hide);
  pointer_hidden_ = hide;
}

}  // namespace host::web
