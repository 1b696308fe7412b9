/*
 * Declares the options of a run and binds them to fields of RunFiles and HeadlessOptions, so a
 * parse fills those objects in place and they must outlive it. add_run_options serves two kinds of
 * command line: given a headless option, it groups the options and makes the headless ones need
 * that flag; given null, it leaves them plain. When a parse fails, command_line_exit reduces the
 * error to one message, putting an unknown option before the parser's own complaint.
 */
#include "host/headless/options.h"

#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "host/common/files/quote.h"
#include "host/headless/nearest_option.h"

namespace host {

namespace {

// Ties an option's name and help to the EndDumps member that receives its file name.
// add_run_options loops over these rows, so another end dump gets its option from a new row.
struct Dump {
  const char* name;
  std::string EndDumps::*file;
  const char* what;
};

// clang-format off
const Dump kDumps[] = {
  {"--dump-png",   &EndDumps::png,   "at the end, the page on view as a 320x200 PNG"},
  {"--dump-raw",   &EndDumps::raw,   "at the end, the page on view as 64,000 bytes"},
  {"--dump-text",  &EndDumps::text,  "at the end, the text screen as UTF-8"},
  {"--dump-state", &EndDumps::state, "at the end, the program's state as JSON"},
};
// clang-format on

// Help that shows each option's own text after its name (its value's name, choices, default),
// without the parser's type tags and needs.
class PlainFormatter : public CLI::Formatter {
 public:
  // The leading space parts the text from the option's name; an option with no text of its own
  // adds nothing.
  std::string make_option_opts(const CLI::Option* option) const override {
    const std::string& text = option->get_option_text();
    return text.empty() ? text : " " + text;
  }
};

// For an unknown option, its name and the known one nearest to it; empty when no argument
// left over looks like a long option.
std::string unknown_option_message(const CLI::App& app) {
  // The parse fills remaining(), so this has an answer only after one was tried. The first
  // leftover that starts with two dashes is reported, and later ones are not mentioned.
  for (const std::string& argument : app.remaining()) {
    if (!argument.starts_with("--")) continue;
    // Cuts off an attached value: --step=5 becomes --step. Without an equals sign find() gives
    // npos, and the whole argument is kept.
    std::string name = argument.substr(0, argument.find('='));
    std::vector<std::string> known;
    for (const CLI::Option* option : app.get_options()) {
      // The parser stores long names without their dashes. They are put back so that both sides of
      // the comparison have the same form.
      for (const std::string& long_name : option->get_lnames()) known.push_back("--" + long_name);
    }
    std::string message = "unknown option " + name;
    if (auto nearest = nearest_option(name, known)) message += " (did you mean " + *nearest + "?)";
    return message;
  }
  return {};
}

// clang-format off
const std::map<std::string, ClipScreens> kClipScreens = {
  {"game", ClipScreens::game}, {"text", ClipScreens::text}, {"both", ClipScreens::both},
};
// clang-format on

// "WxH" as a size; none when it is not two numbers so joined.
std::optional<Size> size_of(const std::string& text) {
  int w = 0, h = 0, end = 0;
  // The width of 5 keeps each number well inside an int. %n stores where the scan stopped and is
  // not counted in the result: 1600x1200 gives 2 with end 9, its full length, while 1600x1200p
  // also gives 2 but is 10 long and is refused. The digit test turns away a leading space or sign,
  // which %d would take. Empty text already fails the scan.
  if (std::sscanf(text.c_str(), "%5dx%5d%n", &w, &h, &end) != 2 ||
      std::size_t(end) != text.size() || !std::isdigit(static_cast<unsigned char>(text[0]))) {
    return std::nullopt;
  }
  return Size{w, h};
}

void add_video_options(CLI::App& app, ClipSettings& clip, std::vector<CLI::Option*>& options) {
  // Kept because the other three options name it in needs(): any of them without --video fails the
  // parse.
  CLI::Option* video =
      app.add_option("--video", clip.path,
                     "the run's screens as a clip, a frame each retrace (70.086 a second): "
                     ".mp4 (H.264) or .webm (VP9)")
          ->check(named_file())
          ->option_text("FILE");
  options.push_back(video);
  // A function option, since the text must become two numbers before clip.size can hold it.
  // Throwing ValidationError makes a bad size an ordinary parse error, reported like the others.
  options.push_back(app.add_option_function<std::string>(
                           "--video-size",
                           [&clip](const std::string& text) {
                             std::optional<Size> size = size_of(text);
                             if (!size)
                               throw CLI::ValidationError("--video-size",
                                                          "give it as WxH, e.g. 1600x1200");
                             clip.size = size;
                           },
                           "the clip's frame size (by default a pane of 1600x1200 a screen)")
                        ->needs(video)
                        ->option_text("WxH"));
  options.push_back(app.add_option("--video-screens", clip.screens,
                                   "the screens in the clip, laid out as in the window")
                        ->transform(CLI::CheckedTransformer(kClipScreens))
                        ->needs(video)
                        ->option_text("game|text|both (game)"));
  options.push_back(app.add_flag("--video-lossless", clip.lossless,
                                 "frames that decode to exactly the screens' pixels")
                        ->needs(video));
}

}  // namespace

// The validator answers with an error text, and an empty answer means the name is accepted. Only
// an empty name is refused here; whether the file exists or can be written is not looked at. The
// static object keeps the returned reference valid.
const CLI::Validator& named_file() {
  static const CLI::Validator named(
      [](const std::string& name) { return name.empty() ? std::string("an empty name") : ""; },
      "FILE");
  return named;
}

// Options are collected in two lists as they are added, because their headings and needs depend on
// `headless` and are settled at the end.
void add_run_options(CLI::App& app, RunFiles& files, HeadlessOptions& o, CLI::Option* headless) {
  std::vector<CLI::Option*> headless_only, shared;
  headless_only.push_back(
      app.add_option("--script", o.script, "input script: one 'STEP ACTION ARGS' per line")
          ->check(CLI::ExistingFile)
          ->option_text("FILE"));
  headless_only.push_back(app.add_option("--steps", o.steps, "end the run at poll point N")
                              ->type_name("N")
                              ->option_text("N"));
  // `file` is a pointer to member, so files.dumps.*file is the very string this row's option
  // fills.
  for (const auto& [name, file, what] : kDumps) {
    shared.push_back(
        app.add_option(name, files.dumps.*file, what)->check(named_file())->option_text("FILE"));
  }
  headless_only.push_back(app.add_flag(
      "--crc32", o.crc32, "at the end, print 'zorban step N crc32 XXXXXXXX' of the page on view"));
  // The window refuses it with a message of its own.
  CLI::Option* save_state =
      app.add_option("--save-state", o.save_state,
                     "at the end, a snapshot of the whole machine (steps stay absolute)")
          ->check(named_file())
          ->option_text("FILE");
  shared.push_back(
      app.add_option("--load-state", files.load_state,
                     "start from a snapshot (headless or in the window): steps go on from its "
                     "step, earlier script lines are skipped")
          ->check(named_file())
          ->type_name("FILE")
          ->option_text("FILE"));
  // One option with two values, read as a pair: --dump-every 50 out sets 50 steps and the folder
  // out. Both checks come before either field is set. Zero is refused because HeadlessHost takes a
  // period of 0 to mean no dumps.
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
                              ->type_name("K DIR")
                              ->option_text("K DIR"));
  add_video_options(app, o.clip, headless_only);
  // The help text is built now, before the parse, so the directory it shows is the default.
  shared.push_back(app.add_option("--dir", files.directory,
                                  "the emulated DOS's current directory (the game's data files)")
                       ->check(CLI::ExistingDirectory)
                       ->option_text("DIR (" + files.directory + ")"));
  // Without a headless option the lists are not used, and no option gets a need or heading from
  // them.
  if (!headless) {
    app.add_option("--record", o.record,
                   "write the run's input as a recording with its checkpoints, to replay anywhere")
        ->check(named_file())
        ->option_text("FILE");
    return;
  }
  // Beside the window's options, these go under headings of their own.
  headless->group(kHeadlessGroup);
  // In neither list, so it gets the heading but no need of --headless: the parse accepts it
  // without that flag.
  save_state->group(kHeadlessGroup);
  for (CLI::Option* option : headless_only) option->needs(headless)->group(kHeadlessGroup);
  for (CLI::Option* option : shared) option->group(kSharedGroup);
}

void use_plain_help(CLI::App& app) {
  app.formatter(std::make_shared<PlainFormatter>());
}

int command_line_exit(CLI::App& app, const CLI::ParseError& error) {
  // Requests for help or the version also arrive as parse errors, with code 0; app.exit() prints
  // their text.
  if (error.get_exit_code() == 0) return app.exit(error);
  // An unknown option explains the other complaints (a misspelt --headless makes the headless
  // options lack it), so it is told first.
  std::string message = unknown_option_message(app);
  if (message.empty()) message = error.what();
  // The message may name a file (one that does not exist), which stays whole.
  std::fprintf(stderr, "zorban: %s\nRun with --help for more information.\n",
               printable_path(message).c_str());
  // The same status for each failed parse, whatever code the parser's error carries.
  return 2;
}

}  // namespace host
