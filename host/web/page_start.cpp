/*
 * Turns the page's query and link into a checked PageStart. Files behind URLs are fetched and
 * written to fixed paths in the page's file system, because the loaders read files, and the
 * messages are then made to name the URL instead. The snapshot is loaded before the script, since
 * the checks on a recording's start and on the last step need it.
 */
#include "host/web/page_start.h"

#include <charconv>
#include <cstdio>
#include <fstream>

#include "host/common/runs/recording.h"
#include "host/common/runs/script_steps.h"
#include "host/common/runs/snapshot_load.h"
#include "host/web/page_files.h"

namespace host::web {

namespace {

// In the page's own file system, where the readers of files take them.
constexpr const char* kScriptFile = "/start-script.txt";
constexpr const char* kStateFile = "/start-state.snap";

// The whole text has to be a number that fits 32 bits: "12x", "-1", an empty text and "4294967296"
// all throw. An absent parameter is no error and gives nullopt.
std::optional<std::uint32_t> steps_of(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::uint32_t steps = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), steps);
  if (text->empty() || error != std::errc() || end != text->data() + text->size()) {
    throw std::runtime_error("bad steps '" + *text + "' (a number of poll points)");
  }
  return steps;
}

// The script written to kScriptFile, its messages naming it as given.
Script load_script_named(const std::string& name) {
  std::ifstream in(kScriptFile, std::ios::binary);
  return parse_script(in, name);
}

void write_page_file(const char* path, const std::string& bytes) {
  // The temporary stream closes at the end of this statement, so the bytes are flushed before a
  // loader opens the file.
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

std::string fetched(const std::string& url, const char* what, std::size_t most_bytes) {
  std::optional<std::string> bytes = fetch_file(url, most_bytes);
  if (!bytes) throw std::runtime_error(url + ": cannot open the " + what);
  return *bytes;
}

Snapshot start_snapshot(const std::string& url) {
  write_page_file(kStateFile, fetched(url, "snapshot", kMostSnapshotBytes));
  try {
    return load_snapshot(kStateFile, kDataDir);
  } catch (const SnapshotError& e) {
    throw SnapshotError(named_as(e.what(), kStateFile, url));
  }
}

}  // namespace

PageStart read_page_start(const PageQuery& query, const std::string& link) {
  PageStart start;
  start.last_step = steps_of(query.steps);
  if (query.state_url) start.resume = start_snapshot(*query.state_url);
  if (query.script_url) {
    write_page_file(kScriptFile, fetched(*query.script_url, "script", kMostPageScriptBytes));
  } else if (!link.empty()) {
    // Matched with its leading newline, so only a line that begins this way counts, not the same
    // words further along a line. A snapshot from ?state= is already loaded and lifts the refusal.
    if (!start.resume && link.find("\n# start: snapshot ") != std::string::npos) {
      throw std::runtime_error(
          "the link: its recording starts from a snapshot, which a link does not carry: it "
          "cannot be played without it (?state=URL gives it)");
    }
    write_page_file(kScriptFile, link);
    start.from_link = true;
  } else {
    // Without a script only the last step and the snapshot, if given, are filled in.
    return start;
  }
  std::string name = query.script_url ? *query.script_url : "the link";
  start.script = load_script_named(name);
  start.warning = check_recording_start(*start.script, name, start.resume);
  if (start.warning) std::fprintf(stderr, "zorban: %s\n", start.warning->c_str());
  // An explicit ?steps= wins over the script's own end.
  if (!start.last_step) start.last_step = start.script->end_step();
  // A link's recording is exempt from the need for an end.
  if (!start.from_link && !run_can_end(start.last_step, *start.script)) {
    throw std::runtime_error(kRunNeverEnds);
  }
  // With a snapshot at step 500, a last step of 499 is refused and 500 is accepted.
  if (start.resume && start.last_step && *start.last_step < start.resume->step) {
    throw std::runtime_error("the last step " + std::to_string(*start.last_step) +
                             " lies before step " + std::to_string(start.resume->step) +
                             ", where the snapshot stands");
  }
  return start;
}

}  // namespace host::web
