/*
 * Turns undo and redo presses, along with a step back from the time keys, into travels of the
 * session, and tells the user the result. Presses wait in a queue until the poll point. There
 * run() adds the step back and a replay's travels for the current step, then performs them in that
 * order. Once the program has ended, run_after_end() empties the same queue instead, and just an
 * undo can move the session.
 */
#include "host/common/interactive/travel_keys.h"

#include <string>

namespace host {

namespace {

std::string undone_message(std::uint32_t to, std::size_t more) {
  return "undone: back to step " + std::to_string(to) + " (" + std::to_string(more) +
         " more to undo)";
}

}  // namespace

void TravelKeys::press(HostAction action, bool replaying) {
  if (replaying) return display_.tell("no undo or redo in a replay (it would not replay)");
  pressed_.push_back(
      {action == HostAction::undo ? InputAction::Kind::undo : InputAction::Kind::redo});
}

void TravelKeys::run(Session& session, const std::optional<Script>& replay) {
  // After a travel the new run comes back to its step, whose travels are done.
  if (session.travelled_this_step()) {
    // The step back asked for is taken and thrown away along with the presses, so neither is
    // carried out a second time in the new run.
    time_keys_.take_back();
    return pressed_.clear();
  }
  std::vector<InputAction> travels = std::move(pressed_);
  // A moved-from vector has no promised contents, so it is cleared; the queue is then empty before
  // any travel is tried.
  pressed_.clear();
  if (std::optional<InputAction> back = time_keys_.take_back()) travels.push_back(*back);
  if (replay) {
    for (const InputAction& action : replay->at(session.step())) {
      if (is_travel(action)) travels.push_back(action);
    }
  }
  for (const InputAction& action : travels) {
    bool undo = action.kind == InputAction::Kind::undo;
    std::optional<std::uint32_t> to = session.travel(action);
    const History& history = *session.history();
    if (to) time_keys_.travelled(session.step(), action, *to);
    // A step back always goes; the time keys say where.
    if (action.kind == InputAction::Kind::back) continue;
    if (!to) {
      display_.tell(undo ? "nothing to undo" : "nothing to redo");
    } else if (undo) {
      // The depth is read after the travel, so the number shown is what remains.
      display_.tell(undone_message(*to, history.undo_depth()));
    } else {
      display_.tell("redone: 1 press forward (" + std::to_string(history.redo_depth()) +
                    " more to redo; step " + std::to_string(*to) + ")");
    }
  }
  session.finish_travels();
}

bool TravelKeys::undo_after_end(Session& session) {
  std::optional<std::uint32_t> to = session.undo_after_end();
  if (!to) return false;
  time_keys_.travelled(session.step(), {InputAction::Kind::undo}, *to);
  display_.tell(undone_message(*to, session.history()->undo_depth()));
  return true;
}

bool TravelKeys::run_after_end(Session& session) {
  std::vector<InputAction> pressed = std::move(pressed_);
  pressed_.clear();
  for (const InputAction& action : pressed) {
    if (action.kind == InputAction::Kind::redo) {
      display_.tell("nothing to redo");
    } else if (undo_after_end(session)) {
      // The first undo that succeeds ends the loop, and presses queued after it are dropped.
      return true;
    } else {
      display_.tell("nothing to undo");
    }
  }
  return false;
}

}  // namespace host
