#pragma once
// The page's side of the poll points, as the window's: at each shown frame it presents both
// screens, gives the browser its turn until the frame's time (70.086 a second by the
// browser's clock), then hands the PC the page's keys and pointer and the timer ticks due. In
// a wait for a key's release it gives the browser a turn each pass and repaints now and then.
// While the page's tab is hidden the PC stands still at the poll point.
// Every piece of input goes through the run's session, and the session's recording goes into
// the page's file kRecordingFile as it comes, for the page's "Save recording" button.

#include <cstdint>
#include <optional>

#include "host/common/clock.h"
#include "host/common/keyboard_feed.h"
#include "host/common/layout.h"
#include "host/common/pacer.h"
#include "host/common/pointer_feed.h"
#include "host/common/recording.h"
#include "host/common/session.h"
#include "host/common/tick_clock.h"
#include "host/web/page.h"
#include "host/web/page_screens.h"
#include "pc/pc.h"
#include "src/frame/data_segment.h"

namespace host::web {

// In the page's own file system, where the page's script reads it.
inline constexpr const char* kRecordingFile = "/zorban-recording.txt";

class PageHost : public pc::Host {
 public:
  explicit PageHost(const zorban::DataSegment& ds);
  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override;
  // The program has ended: the recording's last line.
  void finish_recording() { recording_.finish(session_.step()); }

 private:
  void present(const pc::Pc& pc);
  // A hidden tab holds the whole PC here, as a minimised window does: no frames, no ticks.
  void hold_while_hidden();
  void take_input(pc::Pc& pc);
  void take_key(pc::Pc& pc, const PageEvent& event);
  void take_pointer(pc::Pc& pc, const PageEvent& event);
  void lose_focus(pc::Pc& pc);
  void release_pointer(pc::Pc& pc);
  void give_bytes(pc::Pc& pc, const std::vector<std::uint8_t>& bytes);
  void give_mouse(pc::Pc& pc, const MouseReport& report);
  void show_pointer_where_no_cursor_is();

  const zorban::DataSegment& ds_;
  RecordingWriter recording_{kRecordingFile, {}};
  Session session_{{.on_input = [this](std::uint32_t step, const InputAction& action) {
    recording_.record(step, action);
  }}};
  PageScreens screens_;
  KeyboardFeed keyboard_;
  PointerFeed pointer_feed_;
  std::optional<DriverPoint> pointer_;
  bool pointer_hidden_ = false;
  Pacer pacer_;
  TickFeed ticks_;
  Clock::time_point last_present_;
};

}  // namespace host::web
