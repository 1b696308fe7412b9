#include "host/sdl/run_window.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "host/common/files/quote.h"
#include "host/common/files/replaced_file.h"
#include "host/common/files/write_file.h"
#include "host/common/interactive/run_loop.h"
#include "host/common/interactive/session_shelf.h"
#include "host/common/interactive/strip_picture.h"
#include "host/common/journal/journal_folder.h"
#include "host/common/journal/resumable_session.h"
#include "host/common/journal/session_journal.h"
#include "host/common/runs/checkpoints.h"
#include "host/common/runs/recording.h"
#include "host/common/runs/snapshot_load.h"
#include "host/common/screens/console_font.h"
#include "host/common/snapshots/machine_image.h"
#include "host/sdl/screens.h"
#include "host/sdl/sdl_handles.h"
#include "host/sdl/window_host.h"
#include "host/sdl/window_state.h"
#include "pc/scan_codes.h"

namespace host::sdl {

namespace {

class SdlVideo {
 public:
  SdlVideo() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw_sdl_error("cannot start the display");
    // Without SDL's game controllers the window plays on, with no pads.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    // Without a display SDL falls back to drivers that show nothing; only a user who asks for
    // one by SDL_VIDEODRIVER gets it.
    std::string driver = SDL_GetCurrentVideoDriver();
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER")) {
      SDL_Quit();
      throw std::runtime_error("no display to open the window on (--headless runs without one)");
    }
  }
  ~SdlVideo() { SDL_Quit(); }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

// The places of the windows for the next run; the run goes on without them when the file
// cannot be written.
void remember_windows(const std::string& path, WindowState state, const Screens& screens) {
  if (path.empty()) return;
  screens.remember(state);
  try {
    write_window_state(path, state);
  } catch (const DumpError& e) {
    std::fprintf(stderr, "zorban: the window's place is not remembered: %s\n", e.what());
  }
}

// A run's start as the user gave it: the snapshot and the recordings to read, or the kept
// session to resume, checked whole before the window opens.
struct Start {
  std::optional<Snapshot> snapshot;
  std::optional<Script> replay;
  std::optional<ResumableSession> resumed;
};

Start read_start(const WindowOptions& options, const RunFiles& files, const std::string& sessions) {
  Start start;
  if (options.resume) {
    if (!files.load_state.empty() || !options.replay.empty() || !options.record.empty()) {
      throw std::runtime_error("--resume takes no --load-state, --replay or --record");
    }
    start.resumed = last_kept_session(sessions, files.directory);
    if (!start.resumed) {
      throw std::runtime_error("no session to resume in " + quoted_path(sessions));
    }
    return start;
  }
  if (!files.load_state.empty()) {
    start.snapshot = load_snapshot(files.load_state, files.directory);
    if (std::optional<std::string> note = other_version(*start.snapshot)) {
      std::fprintf(stderr, "zorban: %s: %s\n", printable_path(files.load_state).c_str(),
                   note->c_str());
    }
  }
  if (!options.replay.empty()) {
    start.replay = load_script(options.replay);
    if (std::optional<std::string> warning =
            check_recording_start(*start.replay, options.replay, start.snapshot)) {
      std::fprintf(stderr, "zorban: %s\n", warning->c_str());
    }
  }
  if (!options.record.empty()) check_output_path(options.record);
  return start;
}

// The window session's recording: made once the window is open, so a run that never opens one
// leaves the file as it was; put in place when the session ends.
struct WindowRecording {
  std::optional<ReplacedFile> file;
  std::optional<RecordingWriter> writer;

  void begin(const std::string& path, const RecordingStart& start) {
    file.emplace(path);
    writer.emplace([this](const std::string& text) { file->write(text); }, start);
  }
};

// The session kept last, offered at a plain start; the strip says why when it cannot be.
struct Offer {
  std::optional<ResumableSession> session;
  std::string message;
};

Offer resume_offer(const WindowOptions& options, const RunFiles& files,
                   const std::string& sessions) {
  if (!files.load_state.empty() || !options.replay.empty() || !options.record.empty()) return {};
  try {
    std::optional<ResumableSession> last = last_kept_session(sessions, files.directory);
    if (!last) return {};
    std::string message =
        "Ctrl+F4: resume the session of " + session_when(last->kept) + " (" + last->ending + ")";
    return {std::move(last), std::move(message)};
  } catch (const JournalError& e) {
    return {std::nullopt, std::string("the last session cannot be resumed: ") + e.what()};
  }
}

// The journal's name for how the session ended.
std::string ending_of(SessionCore& core, const std::optional<ResumableSession>& held_on) {
  if (core.faulted()) return "fault";
  if (held_on) return held_on->ended;
  return core.closing() ? "closed" : "escape";
}

}  // namespace

int run_window(const WindowOptions& options, const RunFiles& files) {
  const ConsoleFont& font = builtin_console_font();
  Start start;
  WindowRecording recording;
  std::string sessions = journal_folder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  try {
    start = read_start(options, files, sessions);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "zorban: %s\n", e.what());
    return 2;
  }
  std::string state_path = window_state_path(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  WindowState remembered = options.reset_window ? WindowState{} : read_window_state(state_path);
  std::optional<SdlVideo> video;
  std::optional<Screens> screens;
  try {
    video.emplace();
  } catch (const std::runtime_error& e) {
    throw WindowError(e.what());
  }
  try {
    screens.emplace(options, text_screen_size(font), strip_picture_size(font), remembered);
  } catch (const std::runtime_error& e) {
    if (remembered.empty()) throw WindowError(e.what());
    throw WindowError(std::string(e.what()) +
                      " (--reset-window opens it at its first size and place)");
  }
  if (!options.record.empty()) {
    try {
      recording.begin(
          options.record,
          {start.snapshot, std::filesystem::path(files.load_state).filename().string()});
    } catch (const DumpError& e) {
      std::fprintf(stderr, "zorban: %s\n", e.what());
      return 2;
    }
  }
  RecordingWriter* writer = recording.writer ? &*recording.writer : nullptr;
  auto memory = std::make_unique<zorban::ProgramMemory>();
  SnapshotFolderShelf shelf;
  std::optional<WindowHost> window_host;
  SessionJournal journal(folder_journal_store(sessions), [&window_host](std::string message) {
    window_host->core().warn(std::move(message));
  });
  JournalFolderShelf past_sessions(sessions, [&journal] { return journal.current(); });
  Offer offer = resume_offer(options, files, sessions);
  std::unique_ptr<pc::Pc> pc;
  int status;
  // The session resumed whose program ended inside its replay, held on until an undo.
  std::optional<ResumableSession> held_on;
  Clock::time_point thumbnail_at{};
  for (;;) {
    bool resuming = start.resumed.has_value();
    window_host.emplace(
        options, font, *screens, *memory,
        SessionCore::Config{
            .frames_per_second = options.fps,
            .arrows = options.arrows,
            .on_input =
                [writer, &journal, &pc](std::uint32_t step, const InputAction& action) {
                  if (writer) writer->record(step, action);
                  // The program clears its screen as it takes the Escape that ends it.
                  if (action.kind == InputAction::Kind::press &&
                      action.key == KeyCode{false, pc::scan::kEscape}) {
                    journal.keep_thumbnail(*pc);
                  }
                  journal.record(step, action);
                },
            .on_checkpoint =
                [writer, &journal](std::uint32_t step, std::uint32_t crc) {
                  if (writer) writer->checkpoint(step, crc);
                  journal.checkpoint(step, crc);
                },
            .recording = writer != nullptr,
            .replay = resuming ? std::optional(start.resumed->script) : std::move(start.replay),
            .shelf = &shelf,
            .sessions = &past_sessions,
            .on_run =
                [&journal, &thumbnail_at](const std::optional<Snapshot>& from) {
                  journal.begin(from);
                  thumbnail_at = {};
                },
            .on_step =
                [&journal, &thumbnail_at](const pc::Pc& at, const zorban::ProgramMemory& memory,
                                          std::uint32_t step) {
                  journal.at_step(at, memory, step);
                  if (Clock::now() - thumbnail_at < kThumbnailInterval) return;
                  journal.keep_thumbnail(at);
                  thumbnail_at = Clock::now();
                },
            .resuming = resuming,
            .offers_resume = offer.session.has_value()});
    SessionCore& core = window_host->core();
    if (!offer.message.empty()) core.tell(offer.message);
    if (resuming && start.resumed->note) core.warn(*start.resumed->note);
    try {
      status = run_sessions(core, pc, *memory, files.directory,
                            resuming ? start.resumed->start : std::move(start.snapshot));
      if (resuming && start.resumed->program_ended && core.ended_in_replay() && !core.faulted()) {
        held_on = std::move(start.resumed);
        if (core.hold_at_end(*pc, "the session resumed ended by " + held_on->ending +
                                      " here: Ctrl+Z undoes its last press")) {
          held_on.reset();
          status = go_on_after_end(core, pc, *memory, files.directory);
        }
      }
    } catch (const SnapshotError& e) {
      std::fprintf(stderr, "zorban: %s: %s\n", files.load_state.c_str(), e.what());
      return 2;
    }
    std::uint32_t end_step = core.step() + 1;
    std::optional<std::uint32_t> end_crc;
    if (!core.faulted()) end_crc = machine_crc(*pc, *memory);
    // A faulted program's last frame stays shown.
    if (core.faulted()) journal.keep_thumbnail(*pc);
    journal.end(ending_of(core, held_on), end_step, end_crc);
    std::optional<ResumableSession> picked = core.take_picked_session();
    if (!picked && !core.resume_asked()) break;
    // Ctrl+F4 or a past session picked: this session is kept, and that one resumes.
    start = Start{};
    start.resumed = picked ? std::move(picked) : std::move(offer.session);
    offer = {};
  }
  remember_windows(state_path, remembered, *screens);
  try {
    // A faulted program's memory is no state to dump; the recording replays up to the fault.
    if (!window_host->core().faulted()) {
      write_end_dumps(files.dumps, *pc, *memory, window_host->core().step());
    }
    // The program ended inside its last step, so a replay ends there by itself, before the
    // step the end line names.
    if (writer) {
      std::optional<std::uint32_t> end_crc;
      if (!window_host->core().faulted()) end_crc = machine_crc(*pc, *memory);
      writer->finish(window_host->core().step() + 1, end_crc);
      recording.file->put_in_place();
    }
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "zorban: %s\n", e.what());
    return 2;
  }
  SessionCore& core = window_host->core();
  if (!core.faulted() && !held_on) core.check_replay_end(*pc);
  return core.replay_diverged() ? kReplayDivergedStatus : status;
}

}  // namespace host::sdl
