#pragma once
// The page's side of the poll points, as the window's: at each shown frame it presents both
// screens, gives the browser its turn until the frame's time (70.086 a second by the
// browser's clock), then hands the PC the page's keys and pointer and the timer ticks due. In
// a wait for a key's release it gives the browser a turn each pass and repaints now and then.

#include <cstdint>

#include "host/common/clock.h"
#include "host/common/keyboard_feed.h"
#include "host/common/pacer.h"
#include "host/common/tick_clock.h"
#include "host/web/page.h"
#include "host/web/page_screens.h"
#include "pc/pc.h"

namespace host::web {

class PageHost : public pc::Host {
 public:
  PageHost();
  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override;

 private:
  void present(const pc::Pc& pc);
  void take_input(pc::Pc& pc);
  void take_key(pc::Pc& pc, const PageEvent& event);
  void take_pointer(pc::Pc& pc, const PageEvent& event);
  void lose_focus(pc::Pc& pc);

  PageScreens screens_;
  KeyboardFeed keyboard_;
  Pacer pacer_;
  TickFeed ticks_;
  Clock::time_point last_present_;
  std::uint8_t buttons_ = 0;
};

}  // namespace host::web
