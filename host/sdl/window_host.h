#pragma once
// The window's side of the poll points. At each shown frame it takes the page on view and the
// text screen, presents them when either changed, waits for the frame's time, then hands the PC the
// window's input and the timer ticks due by the clock. In a wait for a key's release it sleeps a
// millisecond a pass and keeps the window painted, so the window stays alive. While paused or
// minimised it holds the whole PC at the poll point, waiting on the window's events. Closing a
// window (or SIGINT, SIGTERM) presses Escape and ends every wait, so the program leaves at once by
// its own exit path.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "host/common/colour_table.h"
#include "host/common/console_font.h"
#include "host/common/keyboard_feed.h"
#include "host/common/pacer.h"
#include "host/common/pointer_feed.h"
#include "host/common/tick_clock.h"
#include "host/sdl/host_keys.h"
#include "host/sdl/screens.h"
#include "host/sdl/window_options.h"
#include "host/sdl/window_title.h"
#include "pc/pc.h"
#include "src/frame/data_segment.h"

namespace host::sdl {

class WindowHost : public pc::Host {
 public:
  WindowHost(const WindowOptions& options, const ConsoleFont& font, Screens& screens,
             const zorban::DataSegment& ds);

  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override;

 private:
  // Pictures. Whether the page on view or the text screen changed since the last look.
  bool take_screens(const pc::Pc& pc);
  void present();
  void present_frame(Clock::time_point next_frame);
  // Time.
  void wait_until(pc::Pc& pc, Clock::time_point deadline);
  void hold_while_stopped(pc::Pc& pc);
  void feed_ticks(pc::Pc& pc);
  // Input.
  void take_input(pc::Pc& pc);
  void take_event(pc::Pc& pc, const SDL_Event& event);
  void take_window_event(pc::Pc& pc, const SDL_WindowEvent& event);
  void take_key(pc::Pc& pc, const SDL_KeyboardEvent& key);
  void take_mouse(pc::Pc& pc, std::uint32_t window_id, int x, int y, std::uint8_t press,
                  std::uint8_t release);
  void lose_focus(pc::Pc& pc);
  void close(pc::Pc& pc);
  // The window's own keys and state.
  void run_host_key(const pc::Pc& pc, HostAction action, std::uint32_t window_id);
  void take_screenshot(const pc::Pc& pc);
  void show_pointer_where_no_cursor_is();
  void show_title();

  WindowOptions options_;
  const ConsoleFont& font_;
  Screens& screens_;
  const zorban::DataSegment& ds_;
  ColourTable colours_{kArgb8888};
  KeyboardFeed keyboard_;
  Pacer pacer_;
  TickFeed ticks_;
  Clock::time_point last_present_;
  Clock::time_point next_refresh_;
  Clock::duration refresh_period_;
  bool frame_waiting_ = false;
  std::array<std::uint8_t, 64000> game_shown_{};
  std::uint32_t dac_generation_ = 0;
  bool game_taken_ = false;
  std::vector<std::uint32_t> game_pixels_;
  std::vector<std::uint32_t> text_pixels_;
  std::array<std::uint8_t, pc::TextMemory::kBytes> text_shown_{};
  bool text_painted_ = false;
  PointerFeed pointer_feed_;
  std::optional<DriverPoint> pointer_;
  bool pointer_hidden_ = false;
  bool paused_ = false;
  bool minimised_ = false;
  bool closing_ = false;
  std::string notice_;
  Clock::time_point notice_until_;
  TitleState title_shown_;
  bool title_set_ = false;
};

}  // namespace host::sdl
