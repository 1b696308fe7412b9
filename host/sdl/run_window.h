#pragma once
// Runs the program in a window until it ends; returns its exit code. The emulated DOS's current
// directory is `directory`.

#include <stdexcept>
#include <string>

#include "host/sdl/window_options.h"

namespace host::sdl {

// The window cannot be shown: no display, or SDL refused.
struct WindowError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

int run_window(const WindowOptions& options, const std::string& directory);

}  // namespace host::sdl
