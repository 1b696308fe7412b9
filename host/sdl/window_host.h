#pragma once
// The window's side of the poll points. At each shown frame it takes the page on view and the
// text screen, presents them when either changed, waits for the frame's time, then hands the PC the
// window's input and the timer ticks due by the clock. In a wait for a key's release it sleeps a
// millisecond a pass and keeps the window painted, so the window stays alive. While paused or
// minimised it holds the whole PC at the poll point, waiting on the window's events. Closing a
// window (or SIGINT, SIGTERM) presses Escape and ends every wait, so the program leaves at once by
// its own exit path.
// Every step goes through a session (host/common/runs/session.h), which counts the poll points,
// resumes a snapshot and keeps what the next snapshot needs. The snapshot keys act at the
// next poll point, before its input: a save writes the next numbered file of the snapshot
// folder; a load checks the newest file whole and then throws LoadSnapshot, so the run ends
// and a new one starts from the file (a refused file leaves the session as it was). In a
// replay the input comes from the recording at its steps, and of the user's only Escape and
// the window's keys count.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/common/input/keyboard_feed.h"
#include "host/common/input/pointer_feed.h"
#include "host/common/runs/script.h"
#include "host/common/runs/session.h"
#include "host/common/screens/colour_table.h"
#include "host/common/screens/console_font.h"
#include "host/common/time/pacer.h"
#include "host/common/time/present_schedule.h"
#include "host/common/time/tick_clock.h"
#include "host/sdl/host_keys.h"
#include "host/sdl/screens.h"
#include "host/sdl/window_options.h"
#include "host/sdl/window_title.h"
#include "pc/pc.h"
#include "src/frame/instance.h"

namespace host::sdl {

// Thrown from a poll point to start a new run from the snapshot; fallback is the session as
// it was, for when the snapshot does not resume.
struct LoadSnapshot {
  Snapshot snapshot;
  std::string name;
  Snapshot fallback;
};

class WindowHost : public pc::Host {
 public:
  // The run's memory is the same object for every run (each starts it afresh).
  WindowHost(const WindowOptions& options, const ConsoleFont& font, Screens& screens,
             zorban::ProgramMemory& memory, std::optional<Script> replay);

  // A run begins: its session, and a message for the title.
  void begin_run(Session::Config session, std::string notice);
  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override;
  std::uint32_t step() const { return session_->step(); }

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
  void give(pc::Pc& pc, const InputAction& action);
  void give_keys(pc::Pc& pc, const std::vector<std::uint8_t>& bytes);
  // The window's own keys and state.
  void run_host_key(const pc::Pc& pc, HostAction action, std::uint32_t window_id);
  void take_screenshot(const pc::Pc& pc);
  void run_snapshot_key(const pc::Pc& pc);
  void save_snapshot(const pc::Pc& pc);
  void load_snapshot(const pc::Pc& pc);
  // A passing message in the title; a warning goes to standard error too.
  void tell(std::string notice);
  void warn(std::string notice);
  void show_pointer_where_no_cursor_is();
  void show_title();

  WindowOptions options_;
  const ConsoleFont& font_;
  Screens& screens_;
  zorban::ProgramMemory& memory_;
  const zorban::DataSegment& ds_;
  std::optional<Script> replay_;
  std::optional<Session> session_;
  std::optional<HostAction> snapshot_key_;
  ColourTable colours_{kArgb8888};
  KeyboardFeed keyboard_;
  Pacer pacer_;
  TickFeed ticks_;
  Clock::time_point last_present_;
  PresentSchedule schedule_;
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
