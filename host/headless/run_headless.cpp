#include "host/headless/run_headless.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "host/common/files/quote.h"
#include "host/common/runs/recording.h"
#include "host/common/runs/script_steps.h"
#include "host/common/screens/frame_crc.h"
#include "host/common/snapshots/snapshot.h"
#include "host/dumps/dumps.h"
#include "host/dumps/end_dumps.h"
#include "host/headless/headless_host.h"

namespace host {

namespace {

constexpr int kBadUsage = 2;

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Refuses, before anything runs, a run that could never end and outputs that cannot be written.
void check_run(const HeadlessOptions& o, const Script& script) {
  if (!run_can_end(o.steps, script)) throw UsageError(kRunNeverEnds);
  check_end_dumps(o.end_dumps());
  if (!o.save_state.empty()) check_output_path(o.save_state);
}

void make_folder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!error && !std::filesystem::is_directory(folder, error)) {
    error = std::make_error_code(std::errc::not_a_directory);
  }
  if (error)
    throw UsageError("cannot make the folder " + quoted_input(folder) + ": " + error.message());
}

// The snapshot's step must not lie after the run's last one.
void check_resume(const HeadlessOptions& o, const Snapshot& s) {
  if (o.steps && *o.steps < s.step) {
    throw SnapshotError("--steps " + std::to_string(*o.steps) + " lies before step " +
                        std::to_string(s.step) + ", where the snapshot " +
                        quoted_input(o.load_state) + " stands");
  }
}

void save_snapshot(const HeadlessOptions& o, const HeadlessHost& host, const pc::Pc& pc,
                   const zorban::ProgramMemory& memory, bool reached_last_step) {
  if (!reached_last_step) {
    throw DumpError(printable(o.save_state) + ": no snapshot, the program ended at step " +
                    std::to_string(host.step()) + " before the run's last step");
  }
  std::vector<std::uint8_t> bytes = encode_snapshot(host.session().snapshot(pc, memory));
  write_file(o.save_state, std::string(bytes.begin(), bytes.end()));
}

}  // namespace

int run_headless(const HeadlessOptions& o) {
  HeadlessHost::Config config;
  config.steps = o.steps;
  config.dump_every_steps = o.dump_every_steps;
  config.dump_every_dir = o.dump_every_dir;
  config.session.keep_snapshots = !o.save_state.empty();
  try {
    if (!o.script.empty()) config.script = load_script(o.script);
    check_run(o, config.script);
    if (o.dump_every_steps) make_folder(o.dump_every_dir);
    if (!o.load_state.empty()) {
      config.session.resume = read_snapshot(o.load_state, o.dir);
      check_resume(o, *config.session.resume);
    }
    if (!o.script.empty()) check_recording_start(o.script, config.session.resume);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorban: %s\n", e.what());
    return kBadUsage;
  }

  pc::Pc pc;
  pc.dos.set_directory(o.dir);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  HeadlessHost host(std::move(config));
  try {
    int status = run_headless_program(pc, host, *memory);
    write_end_dumps(o.end_dumps(), pc, *memory, host.step());
    if (o.crc32) std::printf("%s\n", frame_crc_line(host.step(), pc).c_str());
    bool reached_last_step = o.steps && host.step() == *o.steps;
    if (!o.save_state.empty()) save_snapshot(o, host, pc, *memory, reached_last_step);
    return status;
  } catch (const SnapshotError& e) {
    std::fprintf(stderr, "zorban: %s: %s\n", o.load_state.c_str(), e.what());
    return kBadUsage;
  } catch (const DumpError& e) {
    std::fprintf(stderr, "zorban: %s\n", e.what());
    return kBadUsage;
  }
}

}  // namespace host
