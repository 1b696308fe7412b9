/*
 * Parses one command line for both hosts, then hands over to the headless run or to the window.
 * Options that belong to the other host are refused after parsing, once it is known which one
 * runs. The window's path also merges in the settings file and checks its outputs. Bad usage and
 * refused files return 2, window and internal errors 1.
 */
#include <cstdio>
#include <set>
#include <string>

#include <CLI/CLI.hpp>

#include "host/common/files/same_file.h"
#include "host/common/files/write_file.h"
#include "host/dumps/end_dumps.h"
#include "host/headless/options.h"
#include "host/headless/run_headless.h"
#include "host/sdl/keys_help.h"
#include "host/sdl/run_window.h"
#include "host/sdl/settings_file.h"
#include "host/sdl/window_options.h"

namespace {

// The settings the command line gave, which the settings file does not change.
std::set<std::string> given_settings(const CLI::App& app) {
  std::set<std::string> given;
  for (std::string_view name : host::sdl::setting_names()) {
    // The count tells an option that was typed from one left at its default, even when both have
    // the same value.
    if (app.count("--" + std::string(name)) > 0) given.emplace(name);
  }
  return given;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("zorban: a side-scrolling platform scene with its level editor, on an emulated PC");
  app.set_version_flag("--version", "zorban " ZORBAN_VERSION);
  host::use_plain_help(app);
  host::sdl::WindowOptions window;
  host::sdl::add_window_options(app, window);
  // add_window_options has to run first, since it adds the option looked up here.
  app.get_option("--record")->check(host::named_file());
  bool headless = false;
  CLI::Option* headless_flag = app.add_flag(
      "--headless", headless, "run without a window: scripted input, counted steps, dumps");
  host::RunFiles files;
  host::HeadlessOptions options;
  host::add_run_options(app, files, options, headless_flag);
  app.footer(host::sdl::keys_help());
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return host::command_line_exit(app, e);
  }
  try {
    // Headless runs read no window settings.
    if (headless && !window.replay.empty()) {
      std::fprintf(stderr,
                   "zorban: --replay is the window's (headless runs take a recording as "
                   "--script)\n");
      return 2;
    }
    if (headless) {
      // --record is parsed into the window's options, so a headless run has to be handed its
      // value.
      options.record = window.record;
      return host::run_headless(files, options);
    }
    if (!options.save_state.empty()) {
      std::fprintf(stderr,
                   "zorban: --save-state is for headless runs (the window saves with "
                   "Ctrl+F2)\n");
      return 2;
    }
    // Also told whether --config was typed or the file is the default one. Every problem is
    // printed before giving up, so all can be mended at once.
    auto problems = host::sdl::read_settings_file(window.settings_file, app.count("--config") > 0,
                                                  given_settings(app), window);
    for (const std::string& problem : problems)
      std::fprintf(stderr, "zorban: %s\n", problem.c_str());
    if (!problems.empty()) return 2;
    // Only the window's path needs these two checks here; run_headless makes its own in check_run,
    // with its further outputs.
    host::check_end_dumps(files.dumps);
    host::check_outputs_apart({{"--load-state", files.load_state},
                               {"--replay", window.replay},
                               {"--config", window.settings_file},
                               {"--dir", files.directory}},
                              {{"--record", window.record},
                               {"--dump-png", files.dumps.png},
                               {"--dump-raw", files.dumps.raw},
                               {"--dump-text", files.dumps.text},
                               {"--dump-state", files.dumps.state}});
    return host::sdl::run_window(window, files);
  } catch (const host::DumpError& e) {
    std::fprintf(stderr, "zorban: %s\n", e.what());
    return 2;
  } catch (const host::SameFileError& e) {
    std::fprintf(stderr, "zorban: %s\n", e.what());
    return 2;
  } catch (const host::sdl::WindowError& e) {
    std::fprintf(stderr, "zorban: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    // Must stay the last handler, or it would take the exceptions derived from std::exception that
    // have their own status above.
    std::fprintf(stderr, "zorban: internal error: %s\n", e.what());
    return 1;
  }
}
