#pragma once
// Runs the program in a window until it ends; returns its exit code, or 2 when a file it was
// given cannot serve (a snapshot, a recording to replay or to write). Each snapshot the user
// loads starts a new run, in the same window, from that snapshot.

#include <stdexcept>
#include <string>

#include "host/dumps/run_files.h"
#include "host/sdl/window_options.h"

namespace host::sdl {

// The window cannot be shown: no display, or SDL refused.
struct WindowError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

int run_window(const WindowOptions& options, const RunFiles& files);

}  // namespace host::sdl
