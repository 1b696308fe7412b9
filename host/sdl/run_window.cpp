#include "host/sdl/run_window.h"

#include <memory>
#include <optional>
#include <string>

#include "host/common/console_font.h"
#include "host/common/run_program.h"
#include "host/sdl/screens.h"
#include "host/sdl/sdl_handles.h"
#include "host/sdl/window_host.h"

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

}  // namespace

int run_window(const WindowOptions& options, const std::string& directory) {
  std::optional<SdlVideo> video;
  std::optional<Screens> screens;
  const ConsoleFont& font = builtin_console_font();
  try {
    video.emplace();
    screens.emplace(options.text_screen, text_screen_size(font));
  } catch (const std::runtime_error& e) {
    throw WindowError(e.what());
  }
  WindowHost window_host(options, font, *screens);
  pc::Pc pc;
  pc.dos.set_directory(directory);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  return run_program(pc, &window_host, *memory);
}

}  // namespace host::sdl
