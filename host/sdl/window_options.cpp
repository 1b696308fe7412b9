/*
 * Turns text into WindowOptions and builds the command line that does so. An option that is also a
 * setting goes through apply_setting(), which picks a table of words or the number parser and
 * returns the problem as text, or nothing on success. The tables of words serve both the parsing
 * and the help. A new setting needs its name in three places: kSettingNames, apply_setting() and
 * the list in add_window_options().
 */
#include "host/sdl/window_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "host/common/files/quote.h"
#include "host/common/files/user_folder.h"

namespace host::sdl {

namespace {

// One accepted word and its value; messages and help list the words in the table's order.
template <class Value>
struct Choice {
  std::string_view name;
  Value value;
};

// clang-format off
constexpr std::array kPlaces = std::to_array<Choice<TextScreenPlace>>({
  {"beside", TextScreenPlace::beside}, {"window", TextScreenPlace::window},
  {"none", TextScreenPlace::none},
});
constexpr std::array kPhosphors = std::to_array<Choice<Phosphor>>({
  {"amber", Phosphor::amber}, {"green", Phosphor::green}, {"white", Phosphor::white},
});
constexpr std::array kScalings = std::to_array<Choice<Scaling>>({
  {"integer", Scaling::integer}, {"nearest", Scaling::nearest}, {"smooth", Scaling::smooth},
});
constexpr std::array kArrows = std::to_array<Choice<Arrows>>({
  {"held", Arrows::held}, {"tapped", Arrows::tapped},
});
constexpr std::array kSwitches = std::to_array<Choice<bool>>({
  {"off", false}, {"on", true},
});
constexpr std::array<std::string_view, 6> kSettingNames = {
  "fps", "text-screen", "phosphor", "scaling", "vsync", "arrows",
};
// clang-format on

bool same_name(std::string_view a, std::string_view b) {
  // std::tolower is undefined for a negative char, so each byte goes through unsigned char first.
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// Looks the value up in the table, ignoring case, so "Amber" gives Phosphor::amber. Without a
// match the target keeps its value and the problem lists the words, such as "amber, green, white".
template <class Value, std::size_t N>
std::optional<std::string> choose(const std::array<Choice<Value>, N>& choices,
                                  std::string_view name, std::string_view value, Value& target) {
  for (const auto& choice : choices) {
    if (same_name(choice.name, value)) {
      target = choice.value;
      return std::nullopt;
    }
  }
  std::string names;
  for (std::size_t i = 0; i < N; ++i) {
    names += (i == 0 ? "" : ", ") + std::string(choices[i].name);
  }
  return std::string(name) + ": " + quoted_input(value) + " is not one of " + names;
}

// The whole text must be one number: "60fps" stops the parse before the f and is refused, and so
// is an empty value. fps is written once the value has passed.
std::optional<std::string> set_fps(std::string_view value, double& fps) {
  double v = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), v);
  bool whole = error == std::errc() && end == value.data() + value.size();
  // from_chars also reads "inf" and "nan", which are refused here, as is 0.5, since it lies
  // between 0 and 1.
  if (!whole || !std::isfinite(v) || !(v == 0 || (v >= 1 && v <= 1000))) {
    return "fps: " + quoted_input(value) + " is not 0 (unpaced) or a rate from 1 to 1000";
  }
  fps = v;
  return std::nullopt;
}

// Builds an option's value text for the help: with vsync on it gives "off|on (on)". The word in
// brackets is the value at the time of the call.
template <class Value, std::size_t N>
std::string choice_text(const std::array<Choice<Value>, N>& choices, Value current) {
  std::string names, shown;
  for (const auto& choice : choices) {
    names += (names.empty() ? "" : "|") + std::string(choice.name);
    if (choice.value == current) shown = choice.name;
  }
  return names + " (" + shown + ")";
}

}  // namespace

std::span<const std::string_view> setting_names() {
  return kSettingNames;
}

// Names are matched exactly, unlike the words of the tables, so "VSync" is unknown.
std::optional<std::string> apply_setting(WindowOptions& options, std::string_view name,
                                         std::string_view value) {
  if (name == "fps") return set_fps(value, options.fps);
  if (name == "text-screen") return choose(kPlaces, name, value, options.text_screen);
  if (name == "phosphor") return choose(kPhosphors, name, value, options.phosphor);
  if (name == "scaling") return choose(kScalings, name, value, options.scaling);
  if (name == "vsync") return choose(kSwitches, name, value, options.vsync);
  if (name == "arrows") return choose(kArrows, name, value, options.arrows);
  std::string known;
  for (std::string_view n : kSettingNames) known += (known.empty() ? "" : ", ") + std::string(n);
  return "unknown setting " + quoted_input(name) + " (known: " + known + ")";
}

// An empty folder stays an empty path, rather than becoming "/zorban/zorban.conf" at the root.
std::string config_file_path(const char* xdg_config_home, const char* home) {
  std::string config = user_folder(xdg_config_home, home, ".config");
  return config.empty() ? config : config + "/zorban/zorban.conf";
}

// The help's values are read from options here, so they show what it holds at this call. The
// callbacks and bound options keep references to it, so it must outlive the parsing.
void add_window_options(CLI::App& app, WindowOptions& options) {
  struct Option {
    std::string_view name;
    std::string help;
    std::string text;
  };
  const Option kOptions[] = {
      {"fps", "frames per second of the window, 1 to 1000; 0 runs unpaced", "N (70.086)"},
      {"text-screen", "where the text screen goes: beside the game, in its own window, or nowhere",
       choice_text(kPlaces, options.text_screen)},
      {"phosphor", "colour of the text screen", choice_text(kPhosphors, options.phosphor)},
      {"scaling",
       "smooth: whole multiples, then a smooth step to the window; nearest: sharp all the way; "
       "integer: whole multiples only, centred",
       choice_text(kScalings, options.scaling)},
      {"vsync", "show frames at the display's refresh (the game keeps its own rate)",
       choice_text(kSwitches, options.vsync)},
      {"arrows",
       "in the editor, tapped: a short press of an arrow moves a list one item, a long one "
       "runs it; held: as pressed",
       choice_text(kArrows, options.arrows)},
  };
  for (const Option& o : kOptions) {
    std::string name(o.name);
    // The callback runs during the parse, when this loop is over, so it holds its own copy of the
    // name. A problem becomes CLI11's ValidationError.
    app.add_option_function<std::string>(
           "--" + name,
           [&options, name](const std::string& value) {
             if (auto problem = apply_setting(options, name, value)) {
               throw CLI::ValidationError(*problem);
             }
           },
           o.help)
        ->option_text(o.text);
  }
  app.add_flag("--reset-window", options.reset_window,
               "forget the window's remembered size, place and full-screen state");
  app.add_option("--record", options.record,
                 "write the window session's input as a headless script, to replay anywhere")
      ->option_text("FILE");
  app.add_option("--replay", options.replay,
                 "play a recording back in the window at real speed (only Escape and the "
                 "window's keys are taken from the user)")
      ->check(CLI::ExistingFile)
      ->option_text("FILE");
  app.add_flag("--resume", options.resume,
               "resume the last window session kept (see Ctrl+F4), with its history");
  // Set before the option is added, so that the path stands when --config is not given and the
  // help can show it.
  options.settings_file = config_file_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  app.add_option("--config", options.settings_file,
                 "settings file of the window's options, one `setting = value` a line")
      ->option_text("FILE (" + options.settings_file + ")");
}

}  // namespace host::sdl
