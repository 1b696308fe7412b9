#pragma once
// What a session shows its user besides the screens: the title and the status strip (the
// mode, the pause, the host's messages, the editor's state, the pads, the keys for the first
// seconds after the start), handed to the front end only when they change. A program fault
// stays in both for as long as the session holds on it.

#include <optional>
#include <string>
#include <vector>

#include "host/common/interactive/front_end.h"
#include "host/common/interactive/host_keys.h"
#include "host/common/interactive/host_messages.h"
#include "host/common/interactive/status_strip.h"
#include "host/common/interactive/title.h"
#include "host/common/time/clock.h"
#include "src/frame/instance.h"

namespace host {

// The session's state of the moment, as the title and the strip tell it.
struct SessionShown {
  const zorban::DataSegment& ds;
  bool paused = false;
  // The strip's line of the session's time (time_keys.h).
  std::string time{};
  std::optional<TimelineBar> timeline{};
  bool recording = false;
  bool replaying = false;
  const std::vector<std::string>& pads;
  // The program fault the session holds on, if it does.
  std::optional<StripFault> fault{};
};

class SessionDisplay {
 public:
  // The keys listed after the start are those of `working_actions` (and the program's).
  explicit SessionDisplay(std::vector<HostAction> working_actions);

  // The host's messages to its user.
  void tell(std::string message);
  void warn(std::string message);

  // Shows the title and the strip as they stand at `now`, where they changed.
  void show(FrontEnd& front_end, const SessionShown& state, Clock::time_point now);

 private:
  HostMessages messages_;
  std::vector<HostAction> working_actions_;
  Clock::time_point keys_until_;
  std::optional<TitleState> title_shown_;
  std::optional<StripState> strip_shown_;
};

}  // namespace host
