#include "host/common/interactive/session_core.h"

#include <algorithm>
#include <map>

#include "host/common/input/input_action.h"
#include "host/common/input/key_table.h"
#include "host/common/interactive/held_input.h"
#include "host/common/runs/checkpoints.h"
#include "host/common/screens/program_view.h"
#include "pc/scan_codes.h"

namespace host {

namespace {

// How often a held PC looks at the clock (for the passing messages).
constexpr auto kHeldWake = std::chrono::milliseconds(250);

constexpr KeyCode kEscape{false, pc::scan::kEscape};

constexpr auto kProgressInterval = std::chrono::milliseconds(100);

// Compares the make code without the extended flag, so the left and the right Ctrl both match; a
// usage with no PC key matches nothing.
bool is_key(int usage, std::uint8_t make) {
  const PhysicalKey* key = key_of_usage(usage);
  return key && key->code.code == make;
}

// The grey arrows and the keypad's.
bool is_arrow(int usage) {
  return is_key(usage, pc::scan::kUp) || is_key(usage, pc::scan::kDown) ||
         is_key(usage, pc::scan::kLeft) || is_key(usage, pc::scan::kRight);
}

}  // namespace

SessionCore::SessionCore(Config config, FrontEnd& front_end, zorban::ProgramMemory& memory)
    : config_(std::move(config)),
      front_end_(front_end),
      memory_(memory),
      arrows_(config_.arrows),
      pacer_(config_.frames_per_second),
      ticks_(Clock::now()),
      display_(working_host_actions()),
      snapshot_keys_(config_.shelf, config_.sessions, config_.recording, front_end_, display_),
      time_keys_(front_end_, display_),
      travel_keys_(display_, time_keys_) {}

void SessionCore::begin_run(std::optional<Snapshot> resume, std::string message) {
  if (config_.on_run) config_.on_run(resume);
  session_.emplace(Session::Config{.resume = std::move(resume),
                                   .keep_snapshots = config_.shelf != nullptr,
                                   .keep_history = true,
                                   .history_budget_bytes = config_.history_budget_bytes,
                                   .on_input = config_.on_input,
                                   .on_checkpoint = config_.on_checkpoint,
                                   .checked = config_.replay
                                                  ? config_.replay->checkpoints()
                                                  : std::map<std::uint32_t, std::uint32_t>{}});
  snapshot_keys_.reset();
  time_keys_.reset();
  travel_keys_.reset();
  settle_held_ = true;
  closing_ = false;
  faulted_ = false;
  progress_shown_ = Clock::now();
  if (!message.empty()) tell(std::move(message));
}

void SessionCore::at_poll_point(pc::Pc& pc, pc::PollPoint point) {
  pc_ = &pc;
  // While the session replays a snapshot's own input the steps are not the user's.
  if (!session_->begin_step(pc, &memory_, point)) return;
  time_keys_.at_poll_point(session_->step(), point);
  run_snapshot_key();
  travel_keys_.run(*session_, config_.replay);
  pass_checkpoint();
  if (config_.on_step) config_.on_step(pc, memory_, session_->step());
  // A replay's recording holds the releases given here.
  if (!config_.replay && (settle_held_ || session_->travelled_this_step())) {
    settle_held_ = false;
    give_keys(releases_not_held(*pc_, memory_.ds, {keyboard_.held_codes(), pointer_feed_.held()}));
  }
  if (config_.replay && config_.replay->end_step() &&
      session_->step() >= *config_.replay->end_step()) {
    end_replay();
    tell(config_.resuming ? "the session is resumed: yours from here, Ctrl+Z goes back through it"
                          : "the recording has been played: the session is yours");
  }
  if (config_.replay) {
    for (const InputAction& action : config_.replay->at(session_->step())) {
      if (!is_travel(action)) give(action);
    }
  }
  give_keys(keyboard_.next_poll_point(Clock::now()));
  if (catching_up()) {
    if (!show_progress()) return;
  } else if (point == pc::PollPoint::frame_shown) {
    show_frame(Clock::now());
  } else if (!closing_) {
    front_end_.key_wait_turn(pc);
    if (Clock::now() - front_end_.last_present() >= kRepaintInterval) front_end_.repaint(pc);
  }
  front_end_.take_events();
  hold_while_held();
  give_ticks(point);
  show_pointer_where_no_cursor_is();
  show_state();
}

bool SessionCore::show_progress() {
  Clock::time_point now = Clock::now();
  if (now - progress_shown_ < kProgressInterval) return false;
  progress_shown_ = now;
  std::uint64_t end = std::max<std::uint32_t>(1, config_.replay->end_step().value_or(1));
  tell("resuming the session: " + std::to_string(std::uint64_t(step()) * 100 / end) + "%");
  front_end_.repaint(*pc_);
  return true;
}

void SessionCore::pass_checkpoint() {
  try {
    session_->pass_checkpoint(*pc_);
  } catch (const ReplayDiverged& e) {
    replay_went_another_way(e.what());
  }
}

void SessionCore::check_replay_end(const pc::Pc& pc) {
  if (!config_.replay || replay_left_) return;
  try {
    check_run_end(config_.replay->checkpoints(), step() + 1, true, pc, memory_);
  } catch (const ReplayDiverged& e) {
    replay_went_another_way(e.what());
  }
}

void SessionCore::replay_went_another_way(const std::string& message) {
  replay_diverged_ = true;
  end_replay();
  warn(message + ": the session is yours");
}

void SessionCore::end_replay() {
  config_.replay.reset();
  session_->stop_checking();
}

void SessionCore::show_frame(Clock::time_point now) {
  pacer_.set_rate(config_.frames_per_second * speed_factor(time_keys_.speed()));
  Clock::time_point next_frame = now + pacer_.wait_after_frame(now);
  // Faster than 1x the screens show the newest frame at the display's rate.
  if (time_keys_.speed() <= Speed::normal || time_keys_.stepping() ||
      now - front_end_.last_present() >= kRepaintInterval) {
    front_end_.show_frame(*pc_, next_frame);
  }
  front_end_.wait_until(next_frame);
}

void SessionCore::hold_while_held() {
  // An undo, a redo, a snapshot key or a step back acts at once: the hold ends for the poll
  // point that carries it out, and the session, still paused, holds again on the frame it
  // reached; so does a frame step, at the next frame. A rewind or a scrub holds the PC while it
  // goes.
  auto holds = [this] {
    return time_keys_.holds_pc() ||
           (held() && !travel_keys_.pressed() && !snapshot_keys_.pressed() &&
            !time_keys_.back_pending() && !time_keys_.stepping());
  };
  if (!holds()) return;
  front_end_.repaint(*pc_);
  bool looked_back = false;
  hold_pc_while(holds, [this, &looked_back] {
    if (time_keys_.show_next(*session_->history(), pc_->dos.directory())) {
      looked_back = true;
      return std::chrono::milliseconds(0);
    }
    // A rewind goes on by the clock.
    return time_keys_.holds_pc() ? std::chrono::milliseconds(2) : kHeldWake;
  });
  // The session's own frame, where no step back takes the PC elsewhere.
  if (looked_back) front_end_.repaint(*pc_);
}

void SessionCore::hold_pc_while(const std::function<bool()>& holds,
                                const std::function<std::chrono::milliseconds()>& work) {
  Clock::time_point held_at = Clock::now();
  while (holds() && !closing_) {
    show_state();
    front_end_.wait_for_events(work ? work() : kHeldWake);
  }
  ticks_.hold(Clock::now() - held_at);
}

bool SessionCore::hold_after_fault(pc::Pc& pc, const std::string& report) {
  pc_ = &pc;
  // A resumed session's history is the user's from its fault on.
  if (catching_up()) end_replay();
  faulted_ = true;
  fault_report_ = report;
  warn(report);
  front_end_.repaint(pc);
  while (!closing_) {
    show_state();
    front_end_.wait_for_events(kHeldWake);
    run_snapshot_key();
    if (travel_keys_.run_after_end(*session_)) {
      faulted_ = false;
      return true;
    }
  }
  return false;
}

bool SessionCore::hold_at_end(pc::Pc& pc, std::string message) {
  pc_ = &pc;
  end_replay();
  held_at_end_ = true;
  tell(std::move(message));
  front_end_.repaint(pc);
  while (!closing_) {
    show_state();
    front_end_.wait_for_events(kHeldWake);
    if (travel_keys_.run_after_end(*session_)) {
      held_at_end_ = false;
      return true;
    }
  }
  return false;
}

void SessionCore::give_ticks(pc::PollPoint point) {
  double speed = speed_factor(time_keys_.speed());
  std::int64_t due = 0;
  if (speed > 0 && config_.frames_per_second > 0 && !time_keys_.stepping()) {
    due = ticks_.take_due(Clock::now(), speed);
  } else {
    // Without the wall clock's pace a poll point takes the time it would at 1x.
    double frame_rate =
        config_.frames_per_second > 0 ? config_.frames_per_second : kVgaFramesPerSecond;
    Clock::duration took = point == pc::PollPoint::frame_shown
                               ? std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(1 / frame_rate))
                               : std::chrono::duration_cast<Clock::duration>(kKeyWaitPass);
    due = ticks_.take_due_after(Clock::now(), took);
  }
  for (; due > 0; --due) give({InputAction::Kind::tick});
}

void SessionCore::key(int usage, bool down, KeyModifiers held, bool repeat) {
  if (closing_) return;
  if (!down) {
    time_keys_.key_up(usage);
    if (is_key(usage, pc::scan::kCtrl)) time_keys_.let_go();
    if (std::optional<InputAction> release = keyboard_.release(usage)) give(*release);
    return;
  }
  if (snapshot_keys_.picking()) return snapshot_keys_.picker_key(usage);
  if (const HostKey* host_key_pressed = host_key(usage, held.ctrl, held.alt, held.shift)) {
    HostAction action = host_key_pressed->action;
    // A faulted program's time stands still.
    if (is_time_action(action)) {
      if (faulted_) return;
      return time_keys_.press(action, usage, repeat, paused_, config_.replay.has_value());
    }
    // A held undo or redo repeats at the keyboard's rate; the other host keys act once.
    if (!repeat || action == HostAction::undo || action == HostAction::redo) {
      run_host_key(action);
    }
    return;
  }
  // A faulted or ended program takes nothing; Escape ends the session as it would have.
  if (stopped()) {
    const PhysicalKey* pressed = key_of_usage(usage);
    if (pressed && pressed->code == kEscape) closing_ = true;
    return;
  }
  // Every key pressed with Ctrl is the host's; Ctrl itself is the program's.
  if (paused_ || (held.ctrl && !is_key(usage, pc::scan::kCtrl))) return;
  // A replay takes no key of the user's but Escape (a release goes out only after a press);
  // the run then ends where the user ended it, not where the recording does.
  if (config_.replay) {
    const PhysicalKey* pressed = key_of_usage(usage);
    if (!pressed || pressed->code != kEscape) return;
    replay_left_ = true;
  }
  bool as_tap = arrows_ == Arrows::tapped && in_edit_mode(memory_.ds) && is_arrow(usage);
  if (std::optional<InputAction> press = keyboard_.press(usage, repeat, as_tap, Clock::now())) {
    give(*press);
  }
}

void SessionCore::pads(const PadState& pads) {
  pad_names_ = pads.names;
  std::vector<int> keys = pad_keys(pads, in_edit_mode(memory_.ds));
  auto in = [](const std::vector<int>& usages, int usage) {
    return std::find(usages.begin(), usages.end(), usage) != usages.end();
  };
  // Only differences are passed on: with usages 4 and 5 held before and 5 and 6 now, 4 goes up, 6
  // goes down and 5 is left alone. The held list is replaced only after both loops have compared
  // with it.
  for (int usage : pad_keys_held_) {
    if (!in(keys, usage)) key(usage, false, {}, false);
  }
  for (int usage : keys) {
    if (!in(pad_keys_held_, usage)) key(usage, true, {}, false);
  }
  pad_keys_held_ = std::move(keys);
}

void SessionCore::pointer(std::optional<DriverPoint> point, std::uint8_t pressed,
                          std::uint8_t released) {
  pointer_ = point;
  if (!pointer_ || paused_ || config_.replay) return;
  if (std::optional<MouseReport> report = pointer_feed_.take(*pointer_, pressed, released)) {
    give({.kind = InputAction::Kind::mouse,
          .x = pc::i16(report->x),
          .y = pc::i16(report->y),
          .buttons = report->buttons});
  }
}

void SessionCore::lose_focus() {
  time_keys_.let_go();
  give_keys(keyboard_.release_all());
  release_pointer();
}

void SessionCore::gain_focus(const std::vector<int>& keys_down) {
  keyboard_.down_before_focus(keys_down);
  settle_held_ = true;
}

void SessionCore::release_pointer() {
  // release_all() stands first so that the feed lets go of its buttons in a replay too. The action
  // repeats the PC's own mouse position, so the release does not move the mouse.
  if (pointer_feed_.release_all() && !config_.replay) {
    give({.kind = InputAction::Kind::mouse, .x = pc_->mouse.x(), .y = pc_->mouse.y()});
  }
}

void SessionCore::close() {
  if (closing_) return;
  replay_left_ = true;
  give_keys(keyboard_.release_all());
  give({InputAction::Kind::press, kEscape});
  closing_ = true;
}

void SessionCore::give(const InputAction& action) {
  if (stopped()) return;
  session_->give(*pc_, action);
}

void SessionCore::give_keys(const std::vector<InputAction>& keys) {
  for (const InputAction& action : keys) give(action);
}

void SessionCore::run_host_key(HostAction action) {
  switch (action) {
    case HostAction::pause:
      paused_ = !paused_;
      break;
    case HostAction::save_snapshot:
    case HostAction::load_snapshot:
      snapshot_keys_.press(action);
      break;
    case HostAction::undo:
    case HostAction::redo:
      travel_keys_.press(action, config_.replay.has_value());
      break;
    case HostAction::resume:
      if (!config_.offers_resume) break;
      resume_asked_ = true;
      close();
      break;
    case HostAction::fullscreen:
    case HostAction::screenshot:
    case HostAction::clip:
    case HostAction::past_clip:
      front_end_.run_host_action(action, *pc_);
      break;
    case HostAction::forward:
    case HostAction::backward:
    case HostAction::faster:
    case HostAction::slower:
      time_control(action, true);
      time_control(action, false);
      break;
  }
}

void SessionCore::time_control(HostAction action, bool down) {
  // A control is no key: it is named below every key's usage.
  int control = -1 - int(action);
  if (!down) return time_keys_.key_up(control);
  if (faulted_) return;
  time_keys_.press(action, control, false, paused_, config_.replay.has_value());
}

void SessionCore::drag_timeline(double fraction) {
  time_keys_.drag_timeline(fraction, config_.replay.has_value());
}

void SessionCore::let_go_of_timeline() {
  time_keys_.let_go_of_timeline();
}

bool SessionCore::undo_after_end() {
  if (!travel_keys_.undo_after_end(*session_)) return false;
  closing_ = false;
  return true;
}

void SessionCore::run_snapshot_key() {
  try {
    snapshot_keys_.run(snapshot_scene());
    if (end_for_picked_session() || !snapshot_keys_.picking()) return;
    // One file judged a turn, the events taken between: the window never waits on the folder.
    hold_pc_while([this] { return snapshot_keys_.picking(); },
                  [this] {
                    return snapshot_keys_.judge_next(pc_->dos.directory())
                               ? std::chrono::milliseconds(0)
                               : kHeldWake;
                  });
    // The keys let go meanwhile were given as they went up, once (the picker takes only
    // presses): the machine holds what the person does, with nothing to settle.
    if (closing_) snapshot_keys_.drop_picker();
    // A faulted program reaches no poll point again.
    if (faulted_) {
      snapshot_keys_.load_picked_now(snapshot_scene());
      end_for_picked_session();
    }
  } catch (const LoadSnapshot&) {
    // The recording does not go on from another machine.
    if (config_.replay) end_replay();
    throw;
  }
}

bool SessionCore::end_for_picked_session() {
  std::optional<ResumableSession> picked = snapshot_keys_.take_picked_session();
  if (!picked) return false;
  picked_session_ = std::move(picked);
  close();
  return true;
}

SnapshotScene SessionCore::snapshot_scene() const {
  return {.session = *session_, .pc = *pc_, .memory = memory_, .faulted = faulted_};
}

void SessionCore::picker_pointer(std::optional<std::size_t> row, bool clicked) {
  snapshot_keys_.picker_pointer(row, clicked);
}

void SessionCore::show_pointer_where_no_cursor_is() {
  // The system pointer is hidden only where the editor draws its own cursor under it.
  bool hide = pointer_ && in_play_window(*pointer_) && draws_mouse_cursor(memory_.ds);
  if (hide == pointer_hidden_) return;
  front_end_.show_pointer(hide);
  pointer_hidden_ = hide;
}

std::vector<HostAction> SessionCore::working_host_actions() const {
  std::vector<HostAction> actions;
  for (const HostKey& key : host_keys()) {
    if (std::find(actions.begin(), actions.end(), key.action) != actions.end()) continue;
    bool works = true;
    switch (key.action) {
      case HostAction::save_snapshot:
      case HostAction::load_snapshot:
        works = config_.shelf != nullptr;
        break;
      case HostAction::fullscreen:
      case HostAction::screenshot:
      case HostAction::clip:
      case HostAction::past_clip:
        works = front_end_.carries_out(key.action);
        break;
      case HostAction::undo:
      case HostAction::redo:
      case HostAction::backward:
        works = !config_.replay || config_.resuming;
        break;
      case HostAction::resume:
        works = config_.offers_resume;
        break;
      case HostAction::pause:
      case HostAction::forward:
      case HostAction::faster:
      case HostAction::slower:
        break;
    }
    if (works) actions.push_back(key.action);
  }
  return actions;
}

void SessionCore::show_state() {
  std::optional<StripFault> fault;
  if (faulted_) {
    fault = StripFault{.report = fault_report_};
    if (config_.shelf && !config_.recording) fault->acting.push_back(HostAction::load_snapshot);
    const History* history = session_->history();
    if (!config_.replay && history && history->undo_depth() > 0) {
      fault->acting.push_back(HostAction::undo);
    }
  }
  std::optional<TimelineBar> timeline;
  const History* history = session_->history();
  if (history && (paused_ || time_keys_.holds_pc())) {
    timeline = TimelineBar{.first = history->first_step(),
                           .present = session_->step(),
                           .marks = history->marks(),
                           .snapshots = snapshot_keys_.saved_at(),
                           .on_show = time_keys_.on_show(session_->step())};
    timeline->frames_on_show = time_keys_.frames_up_to(timeline->on_show);
  }
  display_.show(front_end_,
                {.ds = memory_.ds,
                 .paused = paused_,
                 .time = time_keys_.line(paused_),
                 .timeline = std::move(timeline),
                 .recording = config_.recording,
                 .replaying = config_.replay.has_value(),
                 .pads = pad_names_,
                 .fault = std::move(fault)},
                Clock::now());
}

}  // namespace host
