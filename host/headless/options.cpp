#include "host/headless/options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <vector>

#include "host/common/files/quote.h"

namespace host {

namespace {

const CLI::Validator kNamed(
    [](const std::string& name) { return name.empty() ? std::string("an empty name") : ""; },
    "FILE");

struct Dump {
  const char* name;
  std::string HeadlessOptions::*file;
  const char* what;
};

// clang-format off
const Dump kDumps[] = {
  {"--dump-png",   &HeadlessOptions::dump_png,   "at the end, the page on view as a 320x200 PNG"},
  {"--dump-raw",   &HeadlessOptions::dump_raw,   "at the end, the page on view as 64,000 bytes"},
  {"--dump-text",  &HeadlessOptions::dump_text,  "at the end, the text screen as UTF-8"},
  {"--dump-state", &HeadlessOptions::dump_state, "at the end, the program's state as JSON"},
};
// clang-format on

}  // namespace

void add_headless_options(CLI::App& app, HeadlessOptions& o, CLI::Option* headless) {
  std::vector<CLI::Option*> headless_only;
  headless_only.push_back(
      app.add_option("--script", o.script, "input script: one 'STEP ACTION ARGS' per line")
          ->check(CLI::ExistingFile));
  headless_only.push_back(app.add_option("--steps", o.steps, "end the run at poll point N"));
  for (const auto& [name, file, what] : kDumps) app.add_option(name, o.*file, what)->check(kNamed);
  headless_only.push_back(app.add_flag(
      "--crc32", o.crc32, "at the end, print 'zorban step N crc32 XXXXXXXX' of the page on view"));
  app.add_option("--save-state", o.save_state,
                 "at the end, a snapshot of the whole machine (steps stay absolute)")
      ->check(kNamed);
  app.add_option("--load-state", o.load_state,
                 "start from a snapshot (headless or in the window): steps go on from its step, "
                 "earlier script lines are skipped")
      ->type_name("FILE");
  headless_only.push_back(app.add_option_function<std::pair<std::uint32_t, std::string>>(
                                 "--dump-every",
                                 [&o](const std::pair<std::uint32_t, std::string>& every) {
                                   if (every.first == 0) {
                                     throw CLI::ValidationError("--dump-every",
                                                                "K must be at least 1");
                                   }
                                   if (every.second.empty())
                                     throw CLI::ValidationError("--dump-every", "DIR is empty");
                                   o.dump_every_steps = every.first;
                                   o.dump_every_dir = every.second;
                                 },
                                 "a numbered PNG of the page on view every K steps, into DIR")
                              ->type_name("K DIR"));
  if (headless) {
    for (CLI::Option* option : headless_only) option->needs(headless);
  }
  app.add_option("--dir", o.dir, "the emulated DOS's current directory (the game's data files)")
      ->check(CLI::ExistingDirectory)
      ->capture_default_str();
}

int command_line_exit(CLI::App& app, const CLI::ParseError& error) {
  if (error.get_exit_code() == 0) return app.exit(error);
  std::fprintf(stderr, "zorban: %s\nRun with --help for more information.\n",
               printable(error.what()).c_str());
  return 2;
}

}  // namespace host
