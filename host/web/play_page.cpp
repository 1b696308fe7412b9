#include "host/web/play_page.h"

#include <cstdio>
#include <memory>

#include "host/common/interactive/run_loop.h"
#include "host/common/journal/resumable_session.h"
#include "host/common/runs/checkpoints.h"
#include "host/web/page.h"
#include "host/web/page_files.h"
#include "host/web/page_host.h"
#include "host/web/page_journal.h"

namespace host::web {

namespace {

// The session kept last, offered at a plain start; the strip says why when it cannot be.
struct Offer {
  std::optional<ResumableSession> session;
  std::string message;
};

Offer resume_offer() {
  try {
    std::optional<ResumableSession> last = newest_page_session();
    if (!last) return {};
    // On a touch screen the strip names the button, as it names the host's actions.
    std::string message = std::string(touch_keys_shown() ? "[resume]" : "Ctrl+Shift+F4") +
                          ": resume the session of " + session_when(last->kept) + " (" +
                          last->ending + ")";
    return {std::move(last), std::move(message)};
  } catch (const JournalError& e) {
    return {std::nullopt, std::string("the last session cannot be resumed: ") + e.what()};
  }
}

}  // namespace

void run_play_page(std::optional<Snapshot> resume, std::optional<Script> replay,
                   std::optional<std::string> warning) {
  auto memory = std::make_unique<zorban::ProgramMemory>();
  Offer offer;
  if (!resume && !replay) offer = resume_offer();
  std::optional<ResumableSession> resumed;
  // A session chosen in the page's kept list resumes at once.
  if (offer.session && resume_chosen()) {
    resumed = std::move(offer.session);
    offer = {};
  }
  std::optional<PageHost> host;
  std::unique_ptr<pc::Pc> pc;
  int status;
  for (;;) {
    bool resuming = resumed.has_value();
    host.emplace(
        *memory, resuming ? std::optional(resumed->script) : std::move(replay),
        PageHost::Resume{.resuming = resuming, .offers_resume = offer.session.has_value()});
    SessionCore& core = host->core();
    if (warning) core.warn(std::move(*warning));
    warning.reset();
    if (!offer.message.empty()) core.tell(offer.message);
    show_resume_offer(offer.session.has_value());
    if (resuming && resumed->note) core.warn(*resumed->note);
    status =
        run_sessions(core, pc, *memory, kDataDir, resuming ? resumed->start : std::move(resume));
    std::optional<ResumableSession> picked = core.take_picked_session();
    if (!picked && !core.resume_asked()) break;
    // The resume key or a past session picked: this session is kept, and that one resumes.
    host->end_journal(*pc, *memory);
    resumed = picked ? std::move(picked) : std::move(offer.session);
    offer = {};
  }
  SessionCore& core = host->core();
  if (resumed && resumed->program_ended && core.ended_in_replay() && !core.faulted() &&
      core.hold_at_end(*pc, "the session resumed ended by " + resumed->ending +
                                " here: Ctrl+Z undoes its last press")) {
    status = go_on_after_end(core, pc, *memory, kDataDir);
  }
  for (;;) {
    host->program_ended(*pc, *memory);
    show_ended(core.replay_diverged() ? kReplayDivergedStatus : status);
    wait_for_going_back();
    if (!core.undo_after_end()) {
      std::printf("zorban: nothing to undo\n");
      continue;
    }
    status = go_on_after_end(core, pc, *memory, kDataDir);
  }
}

}  // namespace host::web
