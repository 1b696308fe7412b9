#pragma once
// Runs the program in a window until it ends; returns its exit code, or 2 when a file it was
// given cannot serve (a snapshot, a recording to replay or to write). Each snapshot the user
// loads starts a new run, in the same window, from that snapshot.

#include <stdexcept>
#include <string>

#include "host/dumps/end_dumps.h"
#include "host/sdl/window_options.h"

namespace host::sdl {

// The window cannot be shown: no display, or SDL refused.
struct WindowError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What the window's run reads and writes besides its settings.
struct RunFiles {
  std::string directory;   // the emulated DOS's current directory
  std::string load_state;  // the snapshot to start from, or empty
  EndDumps dumps;          // written when the program has ended
};

int run_window(const WindowOptions& options, const RunFiles& files);

}  // namespace host::sdl
