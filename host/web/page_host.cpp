#include "host/web/page_host.h"

#include <chrono>
#include <string>

#include "host/common/layout.h"
#include "host/web/page_keys.h"

namespace host::web {

namespace {

// A wait for a key's release gives the browser a turn of this long each pass.
constexpr double kKeyWaitTurnMs = 1;
// How often a wait for a key repaints the page.
constexpr auto kRepaintInterval = std::chrono::milliseconds(16);

void feed_bytes(pc::Pc& pc, const std::vector<std::uint8_t>& bytes) {
  for (std::uint8_t b : bytes) pc.feed_scan_code(b);
}

}  // namespace

PageHost::PageHost()
    : pacer_(kVgaFramesPerSecond), ticks_(Clock::now()), last_present_(Clock::now()) {
  set_game_keys(page_key_codes());
}

void PageHost::at_poll_point(pc::Pc& pc, pc::PollPoint point) {
  feed_bytes(pc, keyboard_.next_poll_point());
  if (point == pc::PollPoint::frame_shown) {
    present(pc);
    // The browser always gets its turn, so a slow machine still answers its user.
    Clock::duration wait = pacer_.wait_after_frame(Clock::now());
    yield_to_browser(std::chrono::duration<double, std::milli>(wait).count());
  } else {
    yield_to_browser(kKeyWaitTurnMs);
    if (Clock::now() - last_present_ >= kRepaintInterval) present(pc);
  }
  take_input(pc);
  for (std::int64_t due = ticks_.take_due(Clock::now()); due > 0; --due) pc.feed_tick();
}

void PageHost::present(const pc::Pc& pc) {
  screens_.present(pc);
  last_present_ = Clock::now();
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
    }
  }
}

void PageHost::take_key(pc::Pc& pc, const PageEvent& event) {
  const PhysicalKey* key = key_of_dom_code(event.code);
  if (!key) return;
  bool down = event.kind == PageEvent::Kind::key_down;
  feed_bytes(pc, down ? keyboard_.press(key->usage) : keyboard_.release(key->usage));
}

void PageHost::take_pointer(pc::Pc& pc, const PageEvent& event) {
  if (event.width <= 0 || event.height <= 0) return;
  DriverPoint point =
      driver_point(Rect{0, 0, int(event.width), int(event.height)}, event.x, event.y);
  std::uint8_t before = buttons_;
  // A button counts when it went down over the game screen; its release always does.
  if (point.over_screen) buttons_ |= std::uint8_t(event.pressed);
  buttons_ &= std::uint8_t(~event.released);
  if (point.over_screen || buttons_ != 0 || buttons_ != before) {
    pc.feed_mouse(pc::i16(point.x), pc::i16(point.y), buttons_);
  }
}

void PageHost::lose_focus(pc::Pc& pc) {
  feed_bytes(pc, keyboard_.release_all());
  if (buttons_ != 0) {
    buttons_ = 0;
    pc.feed_mouse(pc.mouse.x(), pc.mouse.y(), 0);
  }
}

}  // namespace host::web
