#pragma once
// The window's settings, from the command line or from the user's settings file
// ($XDG_CONFIG_HOME/zorban/zorban.conf, else ~/.config/zorban/zorban.conf), which is read when
// it exists and never written. The same names and values serve both; the command line wins.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/common/input/keyboard_feed.h"
#include "host/common/screens/text_screen.h"
#include "host/common/time/pacer.h"

// Only the units that build a command line parse CLI11's header.
namespace CLI {
class App;
}  // namespace CLI

namespace host::sdl {

enum class TextScreenPlace { beside, window, none };
// smooth: nearest scaling by whole multiples, then a smooth step to the pane's size;
// integer: whole multiples only, centred in the pane.
enum class Scaling { smooth, nearest, integer };

struct WindowOptions {
  double fps = kVgaFramesPerSecond;
  TextScreenPlace text_screen = TextScreenPlace::beside;
  Phosphor phosphor = kDefaultPhosphor;
  Scaling scaling = Scaling::smooth;
  bool vsync = true;
  Arrows arrows = Arrows::tapped;
  // Command line only.
  bool reset_window = false;
  std::string settings_file;
  std::string record;   // the recording to write, or empty
  std::string replay;   // the recording to play back, or empty
  bool resume = false;  // the last kept session
};

// The names of the settings, as options (--NAME) and as the settings file's keys.
std::span<const std::string_view> setting_names();

// Sets one setting from its text; the problem when the name or the value is wrong.
std::optional<std::string> apply_setting(WindowOptions& options, std::string_view name,
                                         std::string_view value);

// The settings file's path for these environment values (either may be null); empty when
// neither names a folder.
std::string config_file_path(const char* xdg_config_home, const char* home);

// Adds the window's options and --config FILE to the command line.
void add_window_options(CLI::App& app, WindowOptions& options);

}  // namespace host::sdl
