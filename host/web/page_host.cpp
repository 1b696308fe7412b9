/*
 * Joins the session core to the browser page: the page's events go into the core, and the core's
 * frames, texts and run events come back through the overrides and the constructor's callbacks.
 * take_events drains the page's queue, and a press at a new place is spread over steps through
 * later_pointer_. on_run opens a new recording and journal for the run, and has to come before
 * on_input and on_checkpoint, which use recording_ unchecked. The waits yield to the browser,
 * which gets its turn there.
 */
#include "host/web/page_host.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <iterator>
#include <stdexcept>
#include <string_view>

#include "host/common/input/key_table.h"
#include "host/common/screens/layout.h"
#include "host/common/time/retraces.h"
#include "host/web/page_clip.h"
#include "host/web/page_journal.h"
#include "host/web/page_keys.h"
#include "host/web/page_time.h"

namespace host::web {

namespace {

double milliseconds(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

// The action a page's button names; throws std::logic_error for a name the table lacks.
HostAction page_host_action(const std::string& name) {
  const PageHostAction* found =
      std::find_if(std::begin(kPageHostActions), std::end(kPageHostActions),
                   [&](const PageHostAction& a) { return std::string_view(a.name) == name; });
  if (found == std::end(kPageHostActions)) {
    throw std::logic_error("the page gave a host action of no known name: " + name);
  }
  return found->action;
}

// zorban-YYYY-MM-DD-HHMMSS, the local time as the window names its screenshots.
std::string dated_stem(std::time_t when) {
  // With a four-digit year the stamp is 17 characters, as in 2031-02-03-040506, so it fits with
  // its terminator.
  char stamp[32];
  std::tm local{};
  localtime_r(&when, &local);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  return std::string("zorban-") + stamp;
}

}  // namespace

// Members are built in the order the class declares them, so recording_, shelf_, sessions_,
// journal_ and thumbnail_at_ exist before core_ and outlive it. The journal's warning callback
// uses core_, so it may be called only once the core is built.
PageHost::PageHost(zorban::ProgramMemory& memory, std::optional<Script> replay, Resume resume)
    : journal_(page_journal_store(),
               [this](std::string message) { core_.warn(std::move(message)); }),
      core_({.on_input =
                 [this](std::uint32_t step, const InputAction& action) {
                   recording_->record(step, action);
                   journal_.record(step, action);
                   // The user's input, from any source, is what leaving the page would lose.
                   if (!replaying_ && action.kind != InputAction::Kind::tick) mark_unsaved();
                 },
             .on_checkpoint =
                 [this](std::uint32_t step, std::uint32_t crc) {
                   recording_->checkpoint(step, crc);
                   journal_.checkpoint(step, crc);
                 },
             .replay = std::move(replay),
             .shelf = &shelf_,
             .sessions = &sessions_,
             .on_run =
                 [this](const std::optional<Snapshot>& resume) {
                   // The old writer goes before its file is replaced, so nothing of the earlier
                   // run can land in the new recording.
                   recording_.reset();
                   keep_recording_start(resume);
                   recording_file_ = std::ofstream(kRecordingFile, std::ios::trunc);
                   // Each piece is flushed, because the page's script reads the file while the
                   // session is still writing it.
                   recording_.emplace(
                       [this](const std::string& text) { recording_file_ << text << std::flush; },
                       RecordingStart{resume, resume ? shelf_.name_of(*resume) : ""});
                   journal_.begin(resume);
                 },
             .history_budget_bytes = kHistoryBudgetBytes,
             .on_step =
                 [this](const pc::Pc& pc, const zorban::ProgramMemory& memory, std::uint32_t step) {
                   journal_.at_step(pc, memory, step);
                   // The journal hears of each step, but a thumbnail is made at most once in
                   // kThumbnailInterval.
                   if (Clock::now() - thumbnail_at_ < kThumbnailInterval) return;
                   set_journal_thumbnail(pc);
                   thumbnail_at_ = Clock::now();
                 },
             .resuming = resume.resuming,
             .offers_resume = resume.offers_resume},
            *this, memory),
      last_present_(Clock::now()) {
  set_game_keys(page_key_codes());
  set_read_keys(read_key_codes());
  set_host_keys(page_host_keys());
  set_typed_keys(typed_key_codes());
}

// With core_.step() at 41 the end lines name step 42. After a fault the replay is not checked and
// the lines carry no checkpoint, though the tail is still set and says "fault".
void PageHost::program_ended(const pc::Pc& pc, const zorban::ProgramMemory& memory) {
  std::optional<std::uint32_t> end_crc;
  if (!core_.faulted()) {
    core_.check_replay_end(pc);
    end_crc = machine_crc(pc, memory);
  }
  std::string end = recording_end_lines(core_.step() + 1, end_crc);
  set_recording_end(end);
  set_journal_thumbnail(pc);
  set_journal_tail(std::string("# ended: ") + (core_.faulted() ? "fault" : "escape") + "\n" + end);
}

// As in program_ended, the end is named one past the current step, and a faulted machine gives no
// checkpoint.
void PageHost::end_journal(const pc::Pc& pc, const zorban::ProgramMemory& memory) {
  journal_.end("closed", core_.step() + 1,
               core_.faulted() ? std::nullopt : std::optional(machine_crc(pc, memory)));
}

void PageHost::show_frame(const pc::Pc& pc, Clock::time_point) {
  repaint(pc);
}

void PageHost::repaint(const pc::Pc& pc) {
  screens_.present(pc);
  last_present_ = Clock::now();
}

// A deadline already past gives a wait of 0 ms: 5 ms late comes out as -5 and is raised to 0.
void PageHost::wait_until(Clock::time_point deadline) {
  // The browser always gets its turn, so a slow machine still answers its user.
  yield_to_browser(std::max(0.0, milliseconds(deadline - Clock::now())));
}

void PageHost::key_wait_turn(const pc::Pc&) {
  yield_to_browser(milliseconds(kKeyWaitPass));
}

void PageHost::wait_for_events(std::chrono::milliseconds timeout) {
  // A hidden tab's timers come late, a minute apart after a while: showing it ends the wait.
  if (page_hidden()) {
    wait_until_shown();
  } else {
    // A longer timeout is cut to kRepaintInterval, so a return does not mean that the caller's
    // whole timeout has passed.
    yield_to_browser(milliseconds(std::min<Clock::duration>(timeout, kRepaintInterval)));
  }
  // What came in during the wait is taken before the caller looks at the session again.
  take_events();
}

void PageHost::take_events() {
  core_.set_hidden(page_hidden());
  core_.set_arrows(arrows_setting());
  // A held-back pointer event goes before the new ones, so the pointer's events keep their order.
  give_later_pointer();
  while (std::optional<PageEvent> event = next_page_event()) {
    switch (event->kind) {
      case PageEvent::Kind::key_down:
      case PageEvent::Kind::key_up:
        take_key(*event);
        break;
      case PageEvent::Kind::pointer:
        take_pointer(*event);
        break;
      case PageEvent::Kind::focus_lost:
        // Held-back events are dropped, so a press put off to a later step cannot reach the core
        // after the focus has gone.
        later_pointer_.clear();
        core_.lose_focus();
        break;
      case PageEvent::Kind::focus_gained:
        // The browser tells no key held as the focus comes: none is.
        core_.gain_focus({});
        break;
      case PageEvent::Kind::pointer_lost:
        // A put-off press given after this release would press the button again.
        later_pointer_.clear();
        core_.release_pointer();
        break;
      case PageEvent::Kind::save_snapshot:
        // The shelf is told first, because the save this key asks for is the one to be downloaded.
        shelf_.download_next_save();
        core_.run_host_key(HostAction::save_snapshot);
        break;
      case PageEvent::Kind::load_snapshot:
        // Told before the key is run, so that this load takes the chosen file.
        shelf_.load_chosen_file_next();
        core_.run_host_key(HostAction::load_snapshot);
        break;
      case PageEvent::Kind::escape_leaves_fullscreen:
        core_.tell("in full screen Escape leaves full screen first, then ends the program");
        break;
      case PageEvent::Kind::picker_row:
        core_.picker_pointer(std::size_t(event->row), event->clicked);
        break;
      case PageEvent::Kind::recording_end: {
        // The last frame's machine stands before that frame's input: the end is there.
        auto [step, crc] = core_.recording_end();
        set_recording_end(recording_end_lines(step, crc));
        break;
      }
      case PageEvent::Kind::host_action:
        core_.run_host_key(page_host_action(event->code));
        break;
      case PageEvent::Kind::time_down:
      case PageEvent::Kind::time_up:
      case PageEvent::Kind::timeline_drag:
      case PageEvent::Kind::timeline_let_go:
        take_time_event(core_, *event);
        break;
      case PageEvent::Kind::tell:
        core_.tell(event->text);
        break;
      case PageEvent::Kind::warn:
        core_.warn(event->text);
        break;
    }
  }
  // The pads are given as they stand now, once a call, after the queued events.
  core_.pads(page_pads());
}

void PageHost::take_key(const PageEvent& event) {
  const PhysicalKey* key = key_of_dom_code(event.code);
  // A code without a row in the key table has no usage to send, so it is dropped.
  if (!key) return;
  core_.key(key->usage, event.kind == PageEvent::Kind::key_down,
            {.ctrl = event.ctrl, .alt = event.alt, .shift = event.shift}, event.repeat);
}

void PageHost::take_pointer(const PageEvent& event) {
  if (event.width <= 0 || event.height <= 0) return;
  // While events are waiting, each later one joins the queue, even a plain move, or it would
  // overtake the held-back press.
  if (!later_pointer_.empty()) return later_pointer_.push_back(event);
  DriverPoint point =
      driver_point(Rect{0, 0, int(event.width), int(event.height)}, event.x, event.y);
  // If the pointer was last at (10, 10) and a press comes at (200, 90) during step 7, the move to
  // (200, 90) goes out now with no buttons, and the press waits until the step is no longer 7. An
  // empty pointer_at_ differs from any point, so a first press is held back too.
  if (event.pressed != 0 && pointer_at_ != point) {
    core_.pointer(point, 0, 0);
    pointer_at_ = point;
    later_pointer_.push_back(event);
    later_after_step_ = core_.step();
    return;
  }
  give_pointer(event);
}

// The point is worked out from the event's own width and height, so a queued event keeps the scale
// it was made with even if the pane has since changed size.
void PageHost::give_pointer(const PageEvent& event) {
  pointer_at_ = driver_point(Rect{0, 0, int(event.width), int(event.height)}, event.x, event.y);
  core_.pointer(pointer_at_, std::uint8_t(event.pressed), std::uint8_t(event.released));
}

void PageHost::give_later_pointer() {
  // One event goes out for each step: a press and a release queued in step 7 leave in step 8 and
  // step 9 at the earliest. The test is for a different step, not a later one, so the queue also
  // moves on if the step number goes down.
  if (later_pointer_.empty() || core_.step() == later_after_step_) return;
  give_pointer(later_pointer_.front());
  later_pointer_.pop_front();
  later_after_step_ = core_.step();
}

void PageHost::run_host_action(HostAction action, const pc::Pc& pc) {
  if (action == HostAction::fullscreen) toggle_fullscreen();
  if (action == HostAction::screenshot) {
    // Both pictures and the message share one stem, so the names agree even if the second changes
    // while the pictures are made.
    std::string stem = dated_stem(std::time(nullptr));
    screens_.download_screenshots(pc, stem);
    core_.tell("screenshots: " + stem + "-game.png and -text.png");
  }
  if (action == HostAction::past_clip) save_past_clip();
  if (action == HostAction::clip) {
    core_.tell("no clip of what comes in the page: Save clip or Ctrl+F10 saves what has been");
  }
}

bool PageHost::shows_text() const {
  PaneSize text = pane_size(PageScreen::text);
  return text.w > 0 && text.h > 0;
}

void PageHost::show_pointer(bool hidden) {
  set_pointer_hidden(hidden);
}

void PageHost::show_title(const TitleState& state) {
  // on_input reads this copy to keep a replay's input from marking the session unsaved, so it is
  // only as fresh as the last title shown.
  replaying_ = state.replaying;
  set_edit_mode(state.edit_mode);
  set_title(session_title(state));
}

void PageHost::show_picker(const SnapshotPicker* picker) {
  if (!picker) return web::hide_picker();
  std::vector<PickerRow> rows;
  for (const SnapshotChoice& choice : picker->choices()) {
    std::string state = "being checked";
    // Sessions are tested before plain snapshots, because loadable() and the damaged verdict can
    // hold for either. A choice that fits no branch keeps "being checked".
    if (choice.session() && choice.loadable()) {
      state = "ended: " + choice.ending + ", resumes to step " + std::to_string(choice.step) +
              ", with its history";
    } else if (choice.session() && choice.verdict == SnapshotChoice::Verdict::damaged) {
      state = "refused, cannot be resumed: " + choice.damage;
    } else if (choice.loadable()) {
      state = "step " + std::to_string(choice.step) + ", " + (choice.edit_mode ? "edit" : "play") +
              " mode" + (choice.other_version ? ", made by another version" : "");
    } else if (choice.verdict == SnapshotChoice::Verdict::damaged) {
      state = "damaged, cannot be loaded: " + choice.damage;
    }
    // The row borrows the choice's thumbnail by pointer, null when there is none, so the rows must
    // not outlive the picker's choices.
    rows.push_back(
        {.text = choice.name + (choice.saved.empty() ? "" : " - " + choice.saved) + " - " + state,
         .damaged = !choice.loadable(),
         .thumbnail = choice.thumbnail.empty() ? nullptr : choice.thumbnail.data()});
  }
  // Qualified, since the member function of the same name hides the page's one here.
  web::show_picker(rows, picker->chosen());
}

void PageHost::show_strip(const Strip& strip) {
  // The browser keeps Ctrl+F4 (it closes the tab); the host keys take Ctrl+Shift+F4 for it.
  constexpr std::string_view kResumeKey = "Ctrl+F4 ";
  for (int i = 0; i < kStripLines; ++i) {
    // A copy is changed, because the strip belongs to the caller and is const.
    std::string line = strip.lines[i];
    // Only the first match in a line is replaced, and only where a space follows the key.
    if (std::size_t at = line.find(kResumeKey); at != std::string::npos) {
      line.replace(at, kResumeKey.size(), "Ctrl+Shift+F4 ");
    }
    set_strip_line(i, line, strip.percent[i]);
  }
  show_timeline(strip.timeline);
}

}  // namespace host::web
