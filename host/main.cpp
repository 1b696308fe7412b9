#include <cstdio>

#include <CLI/CLI.hpp>

#include "host/headless/options.h"
#include "host/headless/run_headless.h"

int main(int argc, char** argv) {
  CLI::App app("zorban: a side-scrolling platform scene with its level editor, on an emulated PC");
  bool headless = false;
  app.add_flag("--headless", headless,
               "run without a window: scripted input, counted steps, dumps");
  host::HeadlessOptions options;
  host::add_headless_options(app, options);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  if (!headless) std::fprintf(stderr, "zorban: the window is not built yet; running headless\n");
  try {
    return host::run_headless(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorban: internal error: %s\n", e.what());
    return 1;
  }
}
