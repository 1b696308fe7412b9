#pragma once
// The window's side of the session (host/common/interactive/session_core.h): it paints the
// page on view and the text screen into the window, presents them when either changed (with
// vsync only frames the display will show), waits on the window's events and hands them to
// the session core with the game pads' state (game_pads.h) at every look, sleeps a millisecond a
// pass in a wait for a key's release, and carries out the window's own host keys: full screen and
// screenshots and clips (made on a thread of their own, finished at the end). It draws the snapshot
// picker over the game's pane while the core has one open, and hands it the pointer there.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/common/interactive/front_end.h"
#include "host/common/interactive/session_core.h"
#include "host/common/interactive/snapshot_shelf.h"
#include "host/common/screens/colour_table.h"
#include "host/common/screens/console_font.h"
#include "host/common/time/present_schedule.h"
#include "host/sdl/game_pads.h"
#include "host/sdl/screens.h"
#include "host/sdl/window_options.h"
#include "host/video/background_clip.h"
#include "host/video/past_clip.h"
#include "src/frame/instance.h"

namespace host::sdl {

class WindowHost : public FrontEnd {
 public:
  WindowHost(const WindowOptions& options, const ConsoleFont& font, Screens& screens,
             zorban::ProgramMemory& memory, SessionCore::Config session);
  // A clip still being made is finished.
  ~WindowHost() override;
  SessionCore& core() { return core_; }

  void show_frame(const pc::Pc& pc, Clock::time_point next_frame) override;
  void repaint(const pc::Pc& pc) override;
  Clock::time_point last_present() const override { return last_present_; }
  void wait_until(Clock::time_point deadline) override;
  void key_wait_turn(const pc::Pc& pc) override;
  void wait_for_events(std::chrono::milliseconds timeout) override;
  void take_events() override;
  void run_host_action(HostAction action, const pc::Pc& pc) override;
  bool carries_out(HostAction) const override { return true; }
  bool shows_text() const override { return screens_.shows_text(); }
  void show_pointer(bool hidden) override;
  void show_title(const TitleState& state) override;
  void show_strip(const Strip& strip) override;
  void show_picker(const SnapshotPicker* picker) override;

 private:
  // Whether the page on view or the text screen changed since the last look.
  bool take_screens(const pc::Pc& pc);
  void present();
  void take_event(const SDL_Event& event);
  void take_window_event(const SDL_WindowEvent& event);
  void take_key(const SDL_KeyboardEvent& key);
  void take_mouse(std::uint32_t window_id, int x, int y, std::uint8_t press, std::uint8_t release);
  void take_screenshot(const pc::Pc& pc);
  // Where a clip started now goes, or none (said in the strip).
  std::optional<ClipSettings> new_clip_settings();
  // Ctrl+F9: starts a clip of what comes, or finishes the one being made.
  void start_or_stop_clip();
  void finish_clip(bool closing);
  // Ctrl+F10: a clip of the last 30 seconds, made from the history in the background; its
  // progress in the strip at each tenth, finished when it is made or the window goes.
  void start_past_clip(const pc::Pc& pc);
  void finish_past_clip(bool closing);
  void clips_at_poll_point(const pc::Pc& pc, pc::PollPoint point);
  // Said in the strip, or on standard error when the window is going.
  void tell_clip(const std::string& message, bool closing);

  WindowOptions options_;
  const ConsoleFont& font_;
  Screens& screens_;
  SessionCore core_;
  GamePads pads_;
  // The window the last key went to, for its full-screen switch.
  std::uint32_t key_window_ = 0;
  ColourTable colours_{kArgb8888};
  Clock::time_point last_present_;
  PresentSchedule schedule_;
  bool frame_waiting_ = false;
  std::array<std::uint8_t, 64000> game_shown_{};
  std::uint32_t dac_generation_ = 0;
  bool game_taken_ = false;
  std::vector<std::uint32_t> game_pixels_;
  std::vector<std::uint32_t> text_pixels_;
  std::vector<std::uint32_t> strip_pixels_;
  // The strip's line that holds the timeline, and whether the left button drags on it.
  std::optional<Strip::TimelinePlace> timeline_;
  bool dragging_timeline_ = false;
  const SnapshotPicker* picker_ = nullptr;
  std::vector<std::uint32_t> picker_pixels_;
  std::array<std::uint8_t, pc::TextMemory::kBytes> text_shown_{};
  bool text_painted_ = false;
  std::unique_ptr<BackgroundClip> clip_;
  std::string clip_path_;
  bool clip_trouble_told_ = false;
  RecentSteps recent_steps_;
  std::unique_ptr<PastClip> past_clip_;
  std::string past_clip_path_;
  int past_clip_tenths_told_ = 0;
};

}  // namespace host::sdl
