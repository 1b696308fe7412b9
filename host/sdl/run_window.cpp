#include "host/sdl/run_window.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "host/common/console_font.h"
#include "host/common/run_program.h"
#include "host/common/write_file.h"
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

}  // namespace

int run_window(const WindowOptions& options, const std::string& directory) {
  const ConsoleFont& font = builtin_console_font();
  std::string state_path = window_state_path(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
  WindowState remembered = options.reset_window ? WindowState{} : read_window_state(state_path);
  std::optional<SdlVideo> video;
  std::optional<Screens> screens;
  try {
    video.emplace();
    screens.emplace(options, text_screen_size(font), remembered);
  } catch (const std::runtime_error& e) {
    throw WindowError(e.what());
  }
  pc::Pc pc;
  pc.dos.set_directory(directory);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  WindowHost window_host(options, font, *screens, memory->ds);
  int status = run_program(pc, &window_host, *memory);
  remember_windows(state_path, remembered, *screens);
  return status;
}

}  // namespace host::sdl
