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

namespace {

// An option taking one of a few names, matched without regard to case.
template <class Choice>
void add_choice(CLI::App& app, const std::string& name, Choice& target,
                const std::map<std::string, Choice>& choices, const std::string& help) {
  std::vector<std::string> names;
  std::string shown;
  for (const auto& [choice_name, choice] : choices) {
    names.push_back(choice_name);
    if (choice == target) shown = choice_name;
  }
  app.add_option_function<std::string>(
         name,
         [&target, choices](const std::string& v) {
           target = choices.at(CLI::detail::to_lower(v));
         },
         help)
      ->check(CLI::IsMember(names, CLI::ignore_case))
      ->option_text(CLI::detail::join(names, "|") + " (" + shown + ")");
}

}  // namespace

void add_window_options(CLI::App& app, WindowOptions& options) {
  app.add_option("--fps", options.fps, "Frames per second of the window; 0 runs unpaced")
      ->check(CLI::Range(0.0, 1000.0))
      ->option_text("N (70.086)");
  add_choice(app, "--text-screen", options.text_screen,
             {{"beside", TextScreenPlace::beside},
              {"window", TextScreenPlace::window},
              {"none", TextScreenPlace::none}},
             "Where the text screen goes: beside the game, in its own window, or nowhere");
  add_choice(app, "--phosphor", options.phosphor,
             {{"green", Phosphor::green}, {"amber", Phosphor::amber}, {"white", Phosphor::white}},
             "Colour of the text screen");
  add_choice(app, "--scaling", options.scaling,
             {{"smooth", Scaling::smooth}, {"nearest", Scaling::nearest}},
             "smooth: whole multiples, then a smooth step to the window; nearest: sharp all the "
             "way");
  app.set_config("--config", config_file_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")),
                 "Settings file of the window's options, one `option = value` a line");
  app.allow_config_extras(CLI::config_extras_mode::error);
}

}  // namespace host::sdl
