// zorban-headless: the headless host alone, so tests and tools start without the window's
// libraries. Its command line is that of `zorban --headless`; `--headless` itself is optional.

#include <cstdio>

#include <CLI/CLI.hpp>

#include "host/headless/options.h"
#include "host/headless/run_headless.h"

int main(int argc, char** argv) {
  CLI::App app("zorban-headless: the zorban scene on an emulated PC, without a window");
  app.set_version_flag("--version", "zorban " ZORBAN_VERSION);
  host::use_plain_help(app);
  bool headless = true;
  app.add_flag("--headless", headless, "accepted as in `zorban --headless`; always headless");
  host::HeadlessOptions options;
  host::add_headless_options(app, options, nullptr);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return host::command_line_exit(app, e);
  }
  try {
    return host::run_headless(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorban: internal error: %s\n", e.what());
    return 1;
  }
}
