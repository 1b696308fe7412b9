#pragma once
// zorban-headless's whole command line: its options, their parse and the run they ask for.
// It lives beside the options rather than in the binary's main so that, in the unity build,
// CLI11 is compiled once for both.

namespace host {

// The exit status of the run.
int headless_command(int argc, char** argv);

}  // namespace host
