/*
 * Carries a key press or a pick over to the poll point where it can act. A load either ends the
 * run at once by throwing LoadSnapshot or opens the picker, whose rows judge_next() works through
 * while picker_key() and picker_pointer() change the choice. A pick goes from the picker into
 * picked_, and load_picked() then reads it again. A snapshot leaves by the throw, a past session
 * waits in picked_session_ until it is taken.
 */
#include "host/common/interactive/snapshot_keys.h"

#include <utility>

#include "host/common/files/quote.h"
#include "host/common/files/write_file.h"
#include "host/common/input/key_table.h"
#include "host/common/runs/snapshot_choices.h"
#include "host/common/runs/snapshot_load.h"
#include "pc/scan_codes.h"

namespace host {

SnapshotKeys::SnapshotKeys(SnapshotShelf* shelf, SessionShelf* sessions, bool recording,
                           FrontEnd& front_end, SessionDisplay& display)
    : shelf_(shelf),
      sessions_(sessions),
      recording_(recording),
      front_end_(front_end),
      display_(display) {}

void SnapshotKeys::reset() {
  pressed_.reset();
  picked_.reset();
  saved_at_.clear();
}

void SnapshotKeys::run(const SnapshotScene& scene) {
  // A pick goes before a press, which stays in pressed_ for a later call.
  if (picked_) return load_picked(scene);
  if (!pressed_) return;
  HostAction action = *pressed_;
  // Cleared before acting, since load() may leave by throwing and the press would otherwise still
  // be set.
  pressed_.reset();
  if (!shelf_) return display_.tell("snapshots are not kept here");
  if (action == HostAction::save_snapshot) save(scene);
  if (action == HostAction::load_snapshot) load(scene);
}

void SnapshotKeys::load_picked_now(const SnapshotScene& scene) {
  if (picked_) load_picked(scene);
}

void SnapshotKeys::save(const SnapshotScene& scene) {
  if (scene.faulted) return display_.tell("no snapshot of a program that faulted");
  try {
    display_.tell("snapshot saved: " +
                  shelf_->save(scene.session.snapshot(scene.pc, scene.memory)));
    // Reached only when the shelf's save returned, so a save that fails with DumpError adds no
    // step.
    saved_at_.push_back(scene.session.step());
  } catch (const DumpError& e) {
    display_.warn(std::string("no snapshot saved: ") + e.what());
  }
}

void SnapshotKeys::load(const SnapshotScene& scene) {
  // Tested before the shelf is asked, so no picker opens while recording and no past session can
  // be picked either.
  if (recording_) {
    return display_.tell("no snapshot loads while recording (the recording would not replay)");
  }
  // No list means the shelf offers no choice, and its newest snapshot is loaded instead; an empty
  // list still goes to pick(), which reports that there is nothing to load.
  if (std::optional<std::vector<SnapshotChoice>> choices = shelf_->choices()) {
    if (sessions_) {
      std::vector<SnapshotChoice> past = sessions_->choices();
      choices->insert(choices->end(), std::make_move_iterator(past.begin()),
                      std::make_move_iterator(past.end()));
    }
    return pick(std::move(*choices));
  }
  std::optional<NamedSnapshot> loaded;
  try {
    loaded = shelf_->newest(scene.pc.dos.directory());
  } catch (const SnapshotError& e) {
    return display_.warn(std::string("snapshot refused, the session goes on: ") + e.what());
  }
  if (!loaded) return display_.tell("no snapshot to load in " + shelf_->place());
  end_run_for(scene, std::move(loaded->snapshot), loaded->name);
}

void SnapshotKeys::end_run_for(const SnapshotScene& scene, Snapshot snapshot, std::string name) {
  std::optional<Snapshot> fallback;
  // Taken before the throw, while the scene's session, PC and memory are still there to copy from.
  if (!scene.faulted) fallback = scene.session.snapshot(scene.pc, scene.memory);
  throw LoadSnapshot{std::move(snapshot), std::move(name), std::move(fallback)};
}

void SnapshotKeys::pick(std::vector<SnapshotChoice> choices) {
  if (choices.empty()) return display_.tell("no snapshot to load in " + shelf_->place());
  picker_.emplace(std::move(choices));
  picked_.reset();
  display_.tell("choose a snapshot to load");
  // The pointer is into picker_ itself and holds only until close_picker() resets it, which is why
  // that passes nullptr.
  front_end_.show_picker(&*picker_);
}

bool SnapshotKeys::judge_next(const std::string& dos_directory) {
  if (!picker_ || !picker_->judging()) return false;
  picker_->judge_next([&](SnapshotChoice& choice) {
    // Past sessions are added to the rows only where sessions_ is set, so it is used here without
    // a test.
    if (choice.session()) return sessions_->judge(choice, dos_directory, front_end_.pixel_format());
    try {
      judge_choice(choice, shelf_->bytes_of(choice.name), dos_directory, front_end_.pixel_format());
    } catch (const SnapshotError& e) {
      // The verdict must change here, or the next call would find the same row unjudged and never
      // get past it.
      choice.verdict = SnapshotChoice::Verdict::damaged;
      choice.damage = e.what();
    }
  });
  // Said once the last row is judged and none could be chosen; the picker stays open until it is
  // closed.
  if (!picker_->judging() && !picker_->chosen()) display_.tell("no snapshot here can be loaded");
  front_end_.show_picker(&*picker_);
  return true;
}

void SnapshotKeys::load_picked(const SnapshotScene& scene) {
  if (picked_->session()) {
    SnapshotChoice picked = std::move(*picked_);
    // Emptied before the read, so a refused session is not tried again at the next poll point.
    picked_.reset();
    try {
      picked_session_ = sessions_->read(picked, scene.pc.dos.directory());
    } catch (const JournalError& e) {
      display_.warn(std::string("session refused, this one goes on: ") + e.what());
    }
    return;
  }
  // The name is moved out first, as the reset destroys the choice that holds it.
  std::string name = std::move(picked_->name);
  picked_.reset();
  Snapshot snapshot;
  try {
    snapshot = check_snapshot(shelf_->bytes_of(name), scene.pc.dos.directory());
  } catch (const SnapshotError& e) {
    return display_.warn("snapshot refused, the session goes on: " + printable_path(name) + ": " +
                         e.what());
  }
  end_run_for(scene, std::move(snapshot), std::move(name));
}

// Needs an open picker, since the arrows and Enter use picker_ untested. Up and Down count only as
// extended keys, so the keypad keys with the same scan codes do nothing; Enter counts from either
// place.
void SnapshotKeys::picker_key(int usage) {
  const PhysicalKey* pressed = key_of_usage(usage);
  if (!pressed) return;
  const KeyCode code = pressed->code;
  if (code == KeyCode{false, pc::scan::kEscape}) {
    close_picker();
    display_.tell("no snapshot loaded");
  } else if (code.code == pc::scan::kUp && code.extended) {
    picker_->move(-1);
  } else if (code.code == pc::scan::kDown && code.extended) {
    picker_->move(1);
  } else if (code.code == pc::scan::kEnter) {
    // With no loadable row yet, Enter leaves the picker open.
    if (!picker_->chosen()) return;
    picked_ = picker_->take_chosen();
    close_picker();
    return;
  } else {
    return;
  }
  // Escape has emptied picker_ by now.
  if (picker_) front_end_.show_picker(&*picker_);
}

void SnapshotKeys::picker_pointer(std::optional<std::size_t> row, bool clicked) {
  // With row 3 chosen, the pointer resting on row 3 changes nothing, but a click there goes on to
  // pick it. A row that cannot be loaded stops here even when clicked, as choose() refuses it.
  if (!picker_ || !row || (picker_->chosen() == row && !clicked) || !picker_->choose(*row)) {
    return;
  }
  if (clicked) {
    picked_ = picker_->take_chosen();
    return close_picker();
  }
  front_end_.show_picker(&*picker_);
}

std::optional<ResumableSession> SnapshotKeys::take_picked_session() {
  // Leaves none behind, so a session is handed out once.
  return std::exchange(picked_session_, std::nullopt);
}

void SnapshotKeys::drop_picker() {
  if (picker_) close_picker();
  picked_.reset();
}

void SnapshotKeys::close_picker() {
  picker_.reset();
  front_end_.show_picker(nullptr);
}

}  // namespace host
