#include <cstdio>

#include <CLI/CLI.hpp>

#include "host/headless/options.h"
#include "host/headless/run_headless.h"
#include "host/sdl/run_window.h"
#include "host/sdl/window_options.h"

int main(int argc, char** argv) {
  CLI::App app("zorban: a side-scrolling platform scene with its level editor, on an emulated PC");
  app.set_version_flag("--version", "zorban " ZORBAN_VERSION);
  bool headless = false;
  CLI::Option* headless_flag = app.add_flag(
      "--headless", headless, "run without a window: scripted input, counted steps, dumps");
  host::HeadlessOptions options;
  host::add_headless_options(app, options, headless_flag);
  // The config file holds the window's settings only.
  for (CLI::Option* option : app.get_options()) option->configurable(false);
  host::sdl::WindowOptions window;
  host::sdl::add_window_options(app, window);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ConfigError& e) {
    std::fprintf(stderr, "zorban: settings file %s: %s\n",
                 app.get_config_ptr()->as<std::string>().c_str(), e.what());
    return 2;
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  try {
    if (headless) return host::run_headless(options);
    return host::sdl::run_window(window, options.dir);
  } catch (const host::sdl::WindowError& e) {
    std::fprintf(stderr, "zorban: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorban: internal error: %s\n", e.what());
    return 1;
  }
}
