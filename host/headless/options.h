#pragma once
// The command-line options of the files both hosts take (RunFiles) and of headless runs.

#include <cstdint>
#include <optional>
#include <string>

#include "host/dumps/run_files.h"
#include "host/video/clip_recorder.h"

// Only the units that build a command line parse CLI11's header.
namespace CLI {
class App;
class Option;
class ParseError;
class Validator;
}  // namespace CLI

namespace host {

// The options only a headless run takes.
struct HeadlessOptions {
  std::string script;  // empty: no script
  std::optional<std::uint32_t> steps;
  std::string save_state;
  std::string record;                  // the recording of the run to write, or empty
  std::uint32_t dump_every_steps = 0;  // 0: no numbered dumps
  std::string dump_every_dir;
  bool crc32 = false;  // print the frame CRC line at the end
  ClipSettings clip;   // --video and its settings
};

// The headings of --help beside the window's options.
inline constexpr const char* kHeadlessGroup = "Headless runs (--headless)";
inline constexpr const char* kSharedGroup = "In the window and headless";

// Adds both hosts' options (into files; a dump's FILE "-" is standard output) and the headless
// ones. With a headless flag, the options only a headless run can honour (--script, --steps,
// --crc32, --dump-every, --video and its settings) need it given; they, the flag and
// --save-state go under kHeadlessGroup, the others under kSharedGroup. A host that is always
// headless passes none, and takes --record itself (beside the window's options the window's
// --record serves both).
void add_run_options(CLI::App& app, RunFiles& files, HeadlessOptions& options,
                     CLI::Option* headless);

// The check of a FILE option: an empty name is refused.
const CLI::Validator& named_file();

// --help shows each option with the text it was given (option_text) and no type tags.
void use_plain_help(CLI::App& app);

// The exit status of a command line CLI11 refused: 0 for --help and --version, which it
// prints; otherwise 2, with the message printed with its control characters escaped. An
// unknown long option is the message, with the known one nearest to it.
int command_line_exit(CLI::App& app, const CLI::ParseError& error);

}  // namespace host
