#include "host/headless/options.h"

namespace host {

void add_headless_options(CLI::App& app, HeadlessOptions& o) {
  app.add_option("--script", o.script, "input script: one 'STEP ACTION ARGS' per line")
      ->check(CLI::ExistingFile);
  app.add_option("--steps", o.steps, "end the run at poll point N");
  app.add_option("--dump-png", o.dump_png, "at the end, the page on view as a 320x200 PNG");
  app.add_option("--dump-raw", o.dump_raw, "at the end, the page on view as 64,000 bytes");
  app.add_option("--dump-text", o.dump_text, "at the end, the text screen as UTF-8");
  app.add_option("--dump-state", o.dump_state, "at the end, the program's state as JSON");
  app.add_flag("--crc32", o.crc32,
               "at the end, print 'zorban step N crc32 XXXXXXXX' of the page on view");
  app.add_option("--save-state", o.save_state,
                 "at the end, a snapshot of the whole machine (steps stay absolute)");
  app.add_option("--load-state", o.load_state,
                 "start from a snapshot: steps go on from its step, earlier script lines are "
                 "skipped");
  app.add_option_function<std::pair<std::uint32_t, std::string>>(
         "--dump-every",
         [&o](const std::pair<std::uint32_t, std::string>& every) {
           if (every.first == 0) throw CLI::ValidationError("--dump-every", "K must be at least 1");
           o.dump_every_steps = every.first;
           o.dump_every_dir = every.second;
         },
         "a numbered PNG of the page on view every K steps, into DIR")
      ->type_name("K DIR");
  app.add_option("--dir", o.dir, "the emulated DOS's current directory (the game's data files)")
      ->check(CLI::ExistingDirectory)
      ->capture_default_str();
}

}  // namespace host
