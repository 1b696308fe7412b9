#include "host/sdl/window_options.h"

#include <cstdlib>
#include <map>

namespace host::sdl {

std::string config_file_path(const char* xdg_config_home, const char* home) {
  // An XDG variable must hold an absolute path to count.
  if (xdg_config_home && xdg_config_home[0] == '/') {
    return std::string(xdg_config_home) + "/zorban/zorban.conf";
  }
  if (home && home[0] != '\0') return std::string(home) + "/.config/zorban/zorban.conf";
  return {};
}

void add_window_options(CLI::App& app, WindowOptions& options) {
  const std::map<std::string, TextScreenPlace> places{{"beside", TextScreenPlace::beside},
                                                      {"window", TextScreenPlace::window},
                                                      {"none", TextScreenPlace::none}};
  const std::map<std::string, Phosphor> phosphors{
      {"green", Phosphor::green}, {"amber", Phosphor::amber}, {"white", Phosphor::white}};
  const std::map<std::string, Scaling> scalings{{"smooth", Scaling::smooth},
                                                {"nearest", Scaling::nearest}};

  app.add_option("--fps", options.fps, "Frames per second of the window; 0 runs unpaced")
      ->check(CLI::Range(0.0, 1000.0))
      ->capture_default_str();
  app.add_option("--text-screen", options.text_screen,
                 "Where the text screen goes: beside the game, in its own window, or nowhere")
      ->transform(CLI::CheckedTransformer(places, CLI::ignore_case))
      ->default_str("beside");
  app.add_option("--phosphor", options.phosphor, "Colour of the text screen")
      ->transform(CLI::CheckedTransformer(phosphors, CLI::ignore_case))
      ->default_str("green");
  app.add_option("--scaling", options.scaling,
                 "smooth: whole multiples, then a smooth step to the window; nearest: sharp "
                 "all the way")
      ->transform(CLI::CheckedTransformer(scalings, CLI::ignore_case))
      ->default_str("smooth");
  app.set_config("--config", config_file_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
                 "Settings file of the window's options, one `option = value` a line");
  app.allow_config_extras(CLI::config_extras_mode::error);
}

}  // namespace host::sdl
