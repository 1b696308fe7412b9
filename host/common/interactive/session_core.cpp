#include "host/common/interactive/session_core.h"

#include <algorithm>
#include <stdexcept>

#include "host/common/files/write_file.h"
#include "host/common/input/input_action.h"
#include "host/common/input/key_table.h"
#include "host/common/runs/run_program.h"
#include "host/common/screens/program_view.h"
#include "pc/scan_codes.h"

namespace host {

namespace {

// How often a held PC looks at the clock (for the passing messages).
constexpr auto kHeldWake = std::chrono::milliseconds(250);
// How long the strip lists the keys after the start; over the last kKeysFade they fade out in
// kKeysFadeSteps steps.
constexpr auto kKeysShownFor = std::chrono::seconds(15);
constexpr auto kKeysFade = std::chrono::milliseconds(2000);
constexpr int kKeysFadeSteps = 4;

constexpr KeyCode kEscape{false, pc::scan::kEscape};

bool is_key(int usage, std::uint8_t make) {
  const PhysicalKey* key = key_of_usage(usage);
  return key && key->code.code == make;
}

std::string undone_message(std::uint32_t to, std::size_t more) {
  return "undone: back to step " + std::to_string(to) + " (" + std::to_string(more) +
         " more to undo)";
}

}  // namespace

SessionCore::SessionCore(Config config, FrontEnd& front_end, zorban::ProgramMemory& memory)
    : config_(std::move(config)),
      front_end_(front_end),
      memory_(memory),
      pacer_(config_.frames_per_second),
      ticks_(Clock::now()),
      keys_until_(Clock::now() + kKeysShownFor),
      working_actions_(working_host_actions()) {}

void SessionCore::begin_run(std::optional<Snapshot> resume, std::string message) {
  if (config_.on_run) config_.on_run(resume);
  session_.emplace(Session::Config{.resume = std::move(resume),
                                   .keep_snapshots = config_.shelf != nullptr,
                                   .keep_history = true,
                                   .on_input = config_.on_input});
  snapshot_key_.reset();
  picked_.reset();
  travels_.clear();
  closing_ = false;
  faulted_ = false;
  if (!message.empty()) tell(std::move(message));
}

void SessionCore::at_poll_point(pc::Pc& pc, pc::PollPoint point) {
  pc_ = &pc;
  // While the session replays a snapshot's own input the steps are not the user's.
  if (!session_->begin_step(pc, &memory_, point)) return;
  run_snapshot_key();
  run_travels();
  if (config_.replay && config_.replay->end_step() &&
      session_->step() >= *config_.replay->end_step()) {
    config_.replay.reset();
    tell("the recording has been played: the session is yours");
  }
  if (config_.replay) {
    for (const InputAction& action : config_.replay->at(session_->step())) {
      if (!is_travel(action)) give(action);
    }
  }
  give_keys(keyboard_.next_poll_point());
  if (point == pc::PollPoint::frame_shown) {
    Clock::time_point now = Clock::now();
    Clock::time_point next_frame = now + pacer_.wait_after_frame(now);
    front_end_.show_frame(pc, next_frame);
    front_end_.wait_until(next_frame);
  } else if (!closing_) {
    front_end_.key_wait_turn(pc);
    if (Clock::now() - front_end_.last_present() >= kRepaintInterval) front_end_.repaint(pc);
  }
  front_end_.take_events();
  hold_while_held();
  give_ticks();
  show_pointer_where_no_cursor_is();
  show_state();
}

void SessionCore::hold_while_held() {
  if (!held()) return;
  Clock::time_point held_at = Clock::now();
  front_end_.repaint(*pc_);
  while (held() && !closing_) {
    show_state();
    front_end_.wait_for_events(kHeldWake);
  }
  ticks_.hold(Clock::now() - held_at);
}

void SessionCore::hold_after_fault(pc::Pc& pc, const std::string& report) {
  pc_ = &pc;
  faulted_ = true;
  warn(report);
  front_end_.repaint(pc);
  while (!closing_) {
    show_state();
    front_end_.wait_for_events(kHeldWake);
    run_snapshot_key();
  }
}

void SessionCore::give_ticks() {
  for (std::int64_t due = ticks_.take_due(Clock::now()); due > 0; --due) {
    give({InputAction::Kind::tick});
  }
}

void SessionCore::key(int usage, bool down, KeyModifiers held, bool repeat) {
  if (closing_) return;
  if (!down) {
    give_keys(keyboard_.release(usage));
    return;
  }
  if (picker_) return picker_key(usage);
  if (const HostKey* host_key_pressed = host_key(usage, held.ctrl, held.alt, held.shift)) {
    if (!repeat) run_host_key(host_key_pressed->action);
    return;
  }
  // A faulted program takes nothing; Escape ends the session as it would have.
  if (faulted_) {
    const PhysicalKey* pressed = key_of_usage(usage);
    if (pressed && pressed->code == kEscape) closing_ = true;
    return;
  }
  // Every key pressed with Ctrl is the host's; Ctrl itself is the program's.
  if (paused_ || (held.ctrl && !is_key(usage, pc::scan::kCtrl))) return;
  // A replay takes no key of the user's but Escape (a release goes out only after a press).
  if (config_.replay) {
    const PhysicalKey* pressed = key_of_usage(usage);
    if (!pressed || pressed->code != kEscape) return;
  }
  give_keys(keyboard_.press(usage));
}

void SessionCore::pads(const PadState& pads) {
  pad_names_ = pads.names;
  std::vector<int> keys = pad_keys(pads, in_edit_mode(memory_.ds));
  auto in = [](const std::vector<int>& usages, int usage) {
    return std::find(usages.begin(), usages.end(), usage) != usages.end();
  };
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
  give_keys(keyboard_.release_all());
  release_pointer();
}

void SessionCore::release_pointer() {
  if (pointer_feed_.release_all() && !config_.replay) {
    give({.kind = InputAction::Kind::mouse, .x = pc_->mouse.x(), .y = pc_->mouse.y()});
  }
}

void SessionCore::close() {
  if (closing_) return;
  give_keys(keyboard_.release_all());
  give({InputAction::Kind::press, kEscape});
  closing_ = true;
}

void SessionCore::give(const InputAction& action) {
  if (faulted_) return;
  session_->give(*pc_, action);
}

void SessionCore::give_keys(const std::vector<std::uint8_t>& bytes) {
  for (const InputAction& action : key_actions(bytes)) give(action);
}

void SessionCore::run_host_key(HostAction action) {
  switch (action) {
    case HostAction::pause:
      paused_ = !paused_;
      break;
    case HostAction::save_snapshot:
    case HostAction::load_snapshot:
      snapshot_key_ = action;
      break;
    case HostAction::undo:
    case HostAction::redo:
      if (config_.replay) return tell("no undo or redo in a replay (it would not replay)");
      travels_.push_back(
          {action == HostAction::undo ? InputAction::Kind::undo : InputAction::Kind::redo});
      break;
    case HostAction::fullscreen:
    case HostAction::screenshot:
    case HostAction::clip:
      front_end_.run_host_action(action, *pc_);
      break;
  }
}

bool SessionCore::undo_after_end() {
  std::optional<std::uint32_t> to = session_->undo_after_end();
  if (!to) return false;
  closing_ = false;
  tell(undone_message(*to, session_->history()->undo_depth()));
  return true;
}

void SessionCore::run_travels() {
  // After a travel the new run comes back to its step, whose travels are done.
  if (session_->travelled_this_step()) return travels_.clear();
  std::vector<InputAction> travels = std::move(travels_);
  travels_.clear();
  if (config_.replay) {
    for (const InputAction& action : config_.replay->at(session_->step())) {
      if (is_travel(action)) travels.push_back(action);
    }
  }
  for (const InputAction& action : travels) {
    bool undo = action.kind == InputAction::Kind::undo;
    std::optional<std::uint32_t> to = session_->travel(action);
    const History& history = *session_->history();
    if (!to) {
      tell(undo ? "nothing to undo" : "nothing to redo");
    } else if (undo) {
      tell(undone_message(*to, history.undo_depth()));
    } else {
      tell("redone: forward to step " + std::to_string(*to) + " (" +
           std::to_string(history.redo_depth()) + " more to redo)");
    }
  }
  session_->finish_travels();
}

void SessionCore::run_snapshot_key() {
  if (picked_) return load_picked();
  if (!snapshot_key_) return;
  HostAction action = *snapshot_key_;
  snapshot_key_.reset();
  if (!config_.shelf) return tell("snapshots are not kept here");
  if (action == HostAction::save_snapshot) save_snapshot();
  if (action == HostAction::load_snapshot) load_snapshot();
  // A faulted program reaches no poll point again.
  if (faulted_ && picked_) load_picked();
}

void SessionCore::save_snapshot() {
  if (faulted_) return tell("no snapshot of a program that faulted");
  try {
    tell("snapshot saved: " + config_.shelf->save(session_->snapshot(*pc_, memory_)));
  } catch (const DumpError& e) {
    warn(std::string("no snapshot saved: ") + e.what());
  }
}

void SessionCore::load_snapshot() {
  if (config_.recording) {
    return tell("no snapshot loads while recording (the recording would not replay)");
  }
  if (std::optional<std::vector<SnapshotChoice>> choices =
          config_.shelf->choices(pc_->dos.directory())) {
    return pick_snapshot(std::move(*choices));
  }
  std::optional<NamedSnapshot> loaded;
  try {
    loaded = config_.shelf->newest(pc_->dos.directory());
  } catch (const SnapshotError& e) {
    return warn(std::string("snapshot refused, the session goes on: ") + e.what());
  }
  if (!loaded) return tell("no snapshot to load in " + config_.shelf->place());
  end_run_for(std::move(loaded->snapshot), loaded->name);
}

void SessionCore::end_run_for(Snapshot snapshot, std::string name) {
  std::optional<Snapshot> fallback;
  if (!faulted_) fallback = session_->snapshot(*pc_, memory_);
  throw LoadSnapshot{std::move(snapshot), std::move(name), std::move(fallback)};
}

void SessionCore::pick_snapshot(std::vector<SnapshotChoice> choices) {
  if (choices.empty()) return tell("no snapshot to load in " + config_.shelf->place());
  picker_.emplace(std::move(choices));
  picked_.reset();
  tell(picker_->chosen() ? "choose a snapshot to load" : "no snapshot here can be loaded");
  front_end_.show_picker(&*picker_);
  Clock::time_point held_at = Clock::now();
  while (picker_ && !closing_) {
    show_state();
    front_end_.wait_for_events(kHeldWake);
  }
  ticks_.hold(Clock::now() - held_at);
  if (picker_) close_picker();
  if (closing_) picked_.reset();
}

void SessionCore::load_picked() {
  SnapshotChoice picked = std::move(*picked_);
  picked_.reset();
  end_run_for(std::move(*picked.snapshot), std::move(picked.name));
}

void SessionCore::picker_key(int usage) {
  const PhysicalKey* pressed = key_of_usage(usage);
  if (!pressed) return;
  const KeyCode code = pressed->code;
  if (code == kEscape) {
    close_picker();
    tell("no snapshot loaded");
  } else if (code.code == pc::scan::kUp && code.extended) {
    picker_->move(-1);
  } else if (code.code == pc::scan::kDown && code.extended) {
    picker_->move(1);
  } else if (code.code == pc::scan::kEnter) {
    if (!picker_->chosen()) return;
    picked_ = picker_->take_chosen();
    close_picker();
    return;
  } else {
    return;
  }
  if (picker_) front_end_.show_picker(&*picker_);
}

void SessionCore::picker_pointer(std::optional<std::size_t> row, bool clicked) {
  if (!picker_ || !row || (picker_->chosen() == row && !clicked) || !picker_->choose(*row)) {
    return;
  }
  if (clicked) {
    picked_ = picker_->take_chosen();
    return close_picker();
  }
  front_end_.show_picker(&*picker_);
}

void SessionCore::close_picker() {
  picker_.reset();
  front_end_.show_picker(nullptr);
}

void SessionCore::tell(std::string message) {
  messages_.tell(std::move(message), Clock::now());
}

void SessionCore::warn(std::string message) {
  messages_.warn(std::move(message), Clock::now());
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
        works = front_end_.carries_out(key.action);
        break;
      case HostAction::undo:
      case HostAction::redo:
        works = !config_.replay;
        break;
      case HostAction::pause:
        break;
    }
    if (works) actions.push_back(key.action);
  }
  return actions;
}

void SessionCore::show_state() {
  Clock::time_point now = Clock::now();
  TitleState title;
  title.edit_mode = in_edit_mode(memory_.ds);
  title.paused = paused_;
  title.recording = config_.recording;
  title.replaying = bool(config_.replay);
  title.editor_unseen = title.edit_mode && !front_end_.shows_text();
  title.notice = messages_.shown(now);
  if (title != title_shown_) {
    front_end_.show_title(title);
    title_shown_ = title;
  }
  StripState strip{.paused = paused_,
                   .message = title.notice,
                   .editor = editor_view(memory_.ds),
                   .pads = pad_names_};
  if (Clock::duration left = keys_until_ - now; left > Clock::duration::zero()) {
    strip.keys = working_actions_;
    if (left <= kKeysFade) {
      // Steps still to go, kKeysFadeSteps down to 1, each a fainter shade.
      auto steps = left / std::chrono::duration_cast<Clock::duration>(kKeysFade / kKeysFadeSteps);
      strip.keys_percent = int(100 * (steps + 1) / (kKeysFadeSteps + 1));
    }
  }
  if (strip != strip_shown_) {
    front_end_.show_strip(strip_lines(strip));
    strip_shown_ = strip;
  }
}

namespace {

// Runs until the program ends, from a new start each time the user loads a snapshot; the
// first run begins a session unless one is going on.
int run_until_end(SessionCore& core, std::unique_ptr<pc::Pc>& pc, zorban::ProgramMemory& memory,
                  const std::string& directory, std::optional<Snapshot> resume, bool going_on) {
  std::optional<Snapshot> fallback;
  std::string message;
  for (;; going_on = false) {
    pc = std::make_unique<pc::Pc>();
    pc->dos.set_directory(directory);
    memory.ds = zorban::DataSegment{};
    memory.back_buffer.fill(0);
    if (!going_on) core.begin_run(std::move(resume), message);
    try {
      try {
        return run_program(*pc, &core, memory);
      } catch (const pc::ProgramFault& fault) {
        core.hold_after_fault(*pc, fault_report(core.step(), fault));
        return kProgramFaultStatus;
      }
    } catch (const LoadSnapshot& load) {
      resume = load.snapshot;
      fallback = load.fallback;
      message = "snapshot loaded: " + load.name;
    } catch (const SnapshotError& e) {
      if (!fallback) throw;
      resume = std::move(fallback);
      fallback.reset();
      message = std::string("the snapshot did not resume, back to the session: ") + e.what();
      std::fprintf(stderr, "zorban: %s\n", message.c_str());
    }
  }
}

}  // namespace

int run_sessions(SessionCore& core, std::unique_ptr<pc::Pc>& pc, zorban::ProgramMemory& memory,
                 const std::string& directory, std::optional<Snapshot> resume) {
  return run_until_end(core, pc, memory, directory, std::move(resume), false);
}

int go_on_after_end(SessionCore& core, std::unique_ptr<pc::Pc>& pc, zorban::ProgramMemory& memory,
                    const std::string& directory) {
  return run_until_end(core, pc, memory, directory, std::nullopt, true);
}

}  // namespace host
