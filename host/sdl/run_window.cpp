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
#include "host/common/interactive/strip_picture.h"
#include "host/common/runs/checkpoints.h"
#include "host/common/runs/recording.h"
#include "host/common/runs/snapshot_load.h"
#include "host/common/screens/console_font.h"
#include "host/sdl/screens.h"
#include "host/sdl/sdl_handles.h"
#include "host/sdl/window_host.h"
#include "host/sdl/window_state.h"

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

// A run's start as the user gave it: the snapshot and the recordings to read, checked whole
// before the window opens.
struct Start {
  std::optional<Snapshot> snapshot;
  std::optional<Script> replay;
};

Start read_start(const WindowOptions& options, const RunFiles& files) {
  Start start;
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

}  // namespace

int run_window(const WindowOptions& options, const RunFiles& files) {
  const ConsoleFont& font = builtin_console_font();
  Start start;
  WindowRecording recording;
  try {
    start = read_start(options, files);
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
  WindowHost window_host(options, font, *screens, *memory,
                         {.frames_per_second = options.fps,
                          .arrows = options.arrows,
                          .on_input =
                              [writer](std::uint32_t step, const InputAction& action) {
                                if (writer) writer->record(step, action);
                              },
                          .on_checkpoint =
                              [writer](std::uint32_t step, std::uint32_t crc) {
                                if (writer) writer->checkpoint(step, crc);
                              },
                          .recording = writer != nullptr,
                          .replay = std::move(start.replay),
                          .shelf = &shelf});
  std::unique_ptr<pc::Pc> pc;
  int status;
  try {
    status =
        run_sessions(window_host.core(), pc, *memory, files.directory, std::move(start.snapshot));
  } catch (const SnapshotError& e) {
    std::fprintf(stderr, "zorban: %s: %s\n", files.load_state.c_str(), e.what());
    return 2;
  }
  remember_windows(state_path, remembered, *screens);
  try {
    // A faulted program's memory is no state to dump; the recording replays up to the fault.
    if (!window_host.core().faulted()) {
      write_end_dumps(files.dumps, *pc, *memory, window_host.core().step());
    }
    // The program ended inside its last step, so a replay ends there by itself, before the
    // step the end line names.
    if (writer) {
      std::optional<std::uint32_t> end_crc;
      if (!window_host.core().faulted()) end_crc = machine_crc(*pc, *memory);
      writer->finish(window_host.core().step() + 1, end_crc);
      recording.file->put_in_place();
    }
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "zorban: %s\n", e.what());
    return 2;
  }
  if (!window_host.core().faulted()) window_host.core().check_replay_end(*pc);
  return window_host.core().replay_diverged() ? kReplayDivergedStatus : status;
}

}  // namespace host::sdl
