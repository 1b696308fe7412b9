#pragma once
// Undo and redo, carried out at the poll point after their press, through the session's
// history (history.h), with a step back the time keys ask for (time_keys.h) and a replay's
// travels at their steps; the user is told where they went, the time keys where each went.

#include <optional>
#include <vector>

#include "host/common/input/input_action.h"
#include "host/common/interactive/host_keys.h"
#include "host/common/interactive/session_display.h"
#include "host/common/interactive/time_keys.h"
#include "host/common/runs/script.h"
#include "host/common/runs/session.h"

namespace host {

class TravelKeys {
 public:
  TravelKeys(SessionDisplay& display, TimeKeys& time_keys)
      : display_(display), time_keys_(time_keys) {}

  // An undo or a redo key, for the next poll point; refused in a replay (it would not replay).
  void press(HostAction action, bool replaying);
  bool pressed() const { return !pressed_.empty(); }
  // A new run begins: nothing pressed is left.
  void reset() { pressed_.clear(); }
  // At the poll point, before its input; throws SessionJump when the machine moved.
  void run(Session& session, const std::optional<Script>& replay);
  // After the program has ended: an undo of its last press. True when there was one.
  bool undo_after_end(Session& session);
  // After a program fault, the keys pressed since: an undo goes back to before the last press,
  // as after the end (true when it moved the session); no redo goes anywhere.
  bool run_after_end(Session& session);

 private:
  SessionDisplay& display_;
  TimeKeys& time_keys_;
  std::vector<InputAction> pressed_;
};

}  // namespace host
