/*
 * Parses the arguments into the run's files and options, then hands both to the headless run,
 * whose result becomes the exit status.
 */
#include "host/headless/headless_command.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "host/headless/options.h"
#include "host/headless/run_headless.h"

namespace host {

int headless_command(int argc, char** argv) {
  CLI::App app("zorban-headless: the zorban scene on an emulated PC, without a window");
  app.set_version_flag("--version", "zorban " ZORBAN_VERSION);
  use_plain_help(app);
  bool headless = true;
  app.add_flag("--headless", headless, "accepted as in `zorban --headless`; always headless");
  RunFiles files;
  HeadlessOptions options;
  // With a null headless option nothing needs --headless, and --record is offered.
  add_run_options(app, files, options, nullptr);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return command_line_exit(app, e);
  }
  // An exception leaving the run gives 1, while a bad command line gives 2.
  try {
    return run_headless(files, options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorban: internal error: %s\n", e.what());
    return 1;
  }
}

}  // namespace host
