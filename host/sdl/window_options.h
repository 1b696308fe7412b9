#pragma once
// The window's settings, from the command line or from the user's config file
// ($XDG_CONFIG_HOME/zorban/zorban.conf, else ~/.config/zorban/zorban.conf), which is read when
// it exists and never written.

#include <CLI/CLI.hpp>
#include <string>

#include "host/common/pacer.h"
#include "host/common/text_screen.h"

namespace host::sdl {

enum class TextScreenPlace { beside, window, none };
// smooth: nearest scaling by whole multiples, then a smooth step to the window's size.
enum class Scaling { smooth, nearest };

struct WindowOptions {
  double fps = kVgaFramesPerSecond;
  TextScreenPlace text_screen = TextScreenPlace::beside;
  Phosphor phosphor = Phosphor::green;
  Scaling scaling = Scaling::smooth;
};

// The config file's path for these environment values (either may be null); empty when
// neither names a folder.
std::string config_file_path(const char* xdg_config_home, const char* home);

// Adds the window's options and the config file option (--config FILE) to the command line.
// Only options marked configurable may appear in the file; anything else there is an error.
void add_window_options(CLI::App& app, WindowOptions& options);

}  // namespace host::sdl
