#pragma once
// The headless host's command-line options.

#include <cstdint>
#include <optional>
#include <string>

#include "host/common/files/data_dir.h"
#include "host/dumps/end_dumps.h"
#include "host/video/clip_recorder.h"

// Only the units that build a command line parse CLI11's header.
namespace CLI {
class App;
class Option;
class ParseError;
class Validator;
}  // namespace CLI

namespace host {

// A dump's FILE "-" is standard output.
struct HeadlessOptions {
  std::string script;  // empty: no script
  std::optional<std::uint32_t> steps;
  std::string dump_png;
  std::string dump_raw;
  std::string dump_text;
  std::string dump_state;
  std::string save_state;
  std::string load_state;
  std::uint32_t dump_every_steps = 0;  // 0: no numbered dumps
  std::string dump_every_dir;
  bool crc32 = false;  // print the frame CRC line at the end
  ClipSettings clip;   // --video and its settings
  std::string dir = default_data_dir();

  EndDumps end_dumps() const { return {dump_png, dump_raw, dump_text, dump_state}; }
};

// The headings of --help beside the window's options.
inline constexpr const char* kHeadlessGroup = "Headless runs (--headless)";
inline constexpr const char* kSharedGroup = "In the window and headless";

// With a headless flag, the options only a headless run can honour (--script, --steps,
// --crc32, --dump-every, --video and its settings) need it given; they, the flag and --save-state
// go under kHeadlessGroup, the others under kSharedGroup. A host that is always headless passes
// none.
void add_headless_options(CLI::App& app, HeadlessOptions& options, CLI::Option* headless);

// The check of a FILE option: an empty name is refused.
const CLI::Validator& named_file();

// --help shows each option with the text it was given (option_text) and no type tags.
void use_plain_help(CLI::App& app);

// The exit status of a command line CLI11 refused: 0 for --help and --version, which it
// prints; otherwise 2, with the message printed with its control characters escaped. An
// unknown long option is the message, with the known one nearest to it.
int command_line_exit(CLI::App& app, const CLI::ParseError& error);

}  // namespace host
