#pragma once
// The page's side of the session (host/common/interactive/session_core.h), as the window's:
// it presents both screens, gives the browser its turn until the frame's time (by the
// browser's clock) or for a millisecond a pass of a wait for a key's release, and hands the
// session core the page's keys (by KeyboardEvent.code through the one key table), pointer and
// focus, its snapshot buttons and its buttons for the host's actions; its screenshots are
// downloads. A hidden tab holds the whole PC, as a minimised window does.
// The session's recording goes into the page's file kRecordingFile as it comes, for the page's
// "Save recording" button, with its checkpoints; a run resumed from a snapshot starts it anew,
// from that snapshot. Each run's journal is kept by the page (page_journal.h).

#include <cstdint>
#include <deque>
#include <fstream>

#include "host/common/interactive/front_end.h"
#include "host/common/interactive/session_core.h"
#include "host/common/journal/session_journal.h"
#include "host/common/runs/recording.h"
#include "host/web/page.h"
#include "host/web/page_screens.h"
#include "host/web/page_sessions.h"
#include "host/web/page_shelf.h"
#include "src/frame/instance.h"

namespace host::web {

// In the page's own file system, where the page's script reads it.
inline constexpr const char* kRecordingFile = "/zorban-recording.txt";

class PageHost : public FrontEnd {
 public:
  // A replay, when given, is played before the session is the user's; a kept session resumed
  // (SessionCore::Config::resuming), or one offered to resume.
  struct Resume {
    bool resuming = false;
    bool offers_resume = false;
  };
  PageHost(zorban::ProgramMemory& memory, std::optional<Script> replay, Resume resume);
  SessionCore& core() { return core_; }
  // The program has ended, inside its last step, on this machine: the recording's end names
  // the next, which a replay, ending with the program, never reaches, with the machine's
  // checkpoint there; a replay still going is checked against it. While the session goes,
  // the page's script asks for the end (PageEvent::Kind::recording_end): the last frame's.
  // The journal keeps the end until the session goes on.
  void program_ended(const pc::Pc& pc, const zorban::ProgramMemory& memory);
  // The session closed for another to resume: its journal ends.
  void end_journal(const pc::Pc& pc, const zorban::ProgramMemory& memory);

  void show_frame(const pc::Pc& pc, Clock::time_point next_frame) override;
  void repaint(const pc::Pc& pc) override;
  Clock::time_point last_present() const override { return last_present_; }
  void wait_until(Clock::time_point deadline) override;
  void key_wait_turn(const pc::Pc& pc) override;
  void wait_for_events(std::chrono::milliseconds timeout) override;
  void take_events() override;
  void run_host_action(HostAction action, const pc::Pc& pc) override;
  bool carries_out(HostAction action) const override { return action != HostAction::clip; }
  bool shows_text() const override;
  bool by_touch() const override { return touch_keys_shown(); }
  void show_pointer(bool hidden) override;
  void show_title(const TitleState& state) override;
  void show_strip(const Strip& strip) override;
  void show_picker(const SnapshotPicker* picker) override;
  PixelFormat pixel_format() const override { return kRgbaBytes; }

 private:
  void take_key(const PageEvent& event);
  void take_pointer(const PageEvent& event);
  void give_pointer(const PageEvent& event);
  void give_later_pointer();

  std::ofstream recording_file_;
  std::optional<RecordingWriter> recording_;
  PageShelf shelf_;
  PageSessionShelf sessions_;
  SessionJournal journal_;
  Clock::time_point thumbnail_at_{};
  SessionCore core_;
  PageScreens screens_;
  Clock::time_point last_present_;
  bool replaying_ = false;
  // A press where the pointer was not (a touch) moves the pointer there first: the press, and
  // the pointer's events after it, come a step each from the next step on.
  std::optional<DriverPoint> pointer_at_;
  std::deque<PageEvent> later_pointer_;
  std::uint32_t later_after_step_ = 0;
};

}  // namespace host::web
