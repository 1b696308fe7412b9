#pragma once
// A whole headless run: loads the script, runs the program, writes the dumps. Returns the
// exit status: the program's own, or 2 for a bad script or an output that cannot be written.

#include "host/headless/options.h"

namespace host {

int run_headless(const RunFiles& files, const HeadlessOptions& options);

}  // namespace host
