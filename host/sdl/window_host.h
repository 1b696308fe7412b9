#pragma once
// The window's side of the poll points. At each shown frame it presents the page on view and
// the text screen, waits for the frame's time, then hands the PC the window's input and the
// timer ticks due by the clock. In a wait for a key's release it sleeps a millisecond a pass
// and keeps the window painted, so the window stays alive. Closing a window presses Escape,
// so the program leaves by its own exit path.

#include <array>
#include <cstdint>
#include <vector>

#include "host/common/colour_table.h"
#include "host/common/console_font.h"
#include "host/common/keyboard_feed.h"
#include "host/common/pacer.h"
#include "host/common/tick_clock.h"
#include "host/sdl/screens.h"
#include "host/sdl/window_options.h"
#include "pc/pc.h"

namespace host::sdl {

class WindowHost : public pc::Host {
 public:
  WindowHost(const WindowOptions& options, const ConsoleFont& font, Screens& screens);

  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override;

 private:
  void present(const pc::Pc& pc);
  void wait_until(pc::Pc& pc, Clock::time_point deadline);
  void take_input(pc::Pc& pc);
  void take_event(pc::Pc& pc, const SDL_Event& event);
  void take_key(pc::Pc& pc, const SDL_KeyboardEvent& key);
  void take_mouse(pc::Pc& pc, std::uint32_t window_id, int x, int y, std::uint8_t press,
                  std::uint8_t release);
  void lose_focus(pc::Pc& pc);
  void close(pc::Pc& pc);
  void feed_ticks(pc::Pc& pc);

  WindowOptions options_;
  const ConsoleFont& font_;
  Screens& screens_;
  ColourTable colours_{kArgb8888};
  KeyboardFeed keyboard_;
  Pacer pacer_;
  TickFeed ticks_;
  Clock::time_point last_present_;
  std::vector<std::uint32_t> game_pixels_;
  std::vector<std::uint32_t> text_pixels_;
  std::array<std::uint8_t, pc::TextMemory::kBytes> text_shown_{};
  bool text_painted_ = false;
  std::uint8_t buttons_ = 0;
  bool closing_ = false;
};

}  // namespace host::sdl
