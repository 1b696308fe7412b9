#include "host/headless/run_headless.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "host/common/files/quote.h"
#include "host/common/files/same_file.h"
#include "host/common/runs/recording.h"
#include "host/common/runs/run_program.h"
#include "host/common/runs/script_steps.h"
#include "host/common/runs/snapshot_load.h"
#include "host/common/screens/frame_crc.h"
#include "host/common/snapshots/snapshot.h"
#include "host/dumps/dumps.h"
#include "host/dumps/end_dumps.h"
#include "host/headless/headless_host.h"
#include "host/headless/progress_bar.h"
#include "host/headless/stop_signals.h"
#include "host/video/clip_recorder.h"
#include "pc/scan_codes.h"

namespace host {

namespace {

constexpr int kBadUsage = 2;

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A resumed run skips the script's lines before the snapshot's step: an Escape among them
// ends nothing.
void check_ends_after_resume(std::optional<std::uint32_t> last_step, const Script& script,
                             const Snapshot& s) {
  if (run_can_end(last_step, script, s.step)) return;
  throw UsageError("the script presses Esc only before step " + std::to_string(s.step) +
                   ", where the snapshot stands, so the run would never end: give --steps");
}

// Whether the file at path is one that --dump-every writes: in its folder, a name of a step it
// dumps.
bool numbered_dump(const HeadlessOptions& o, const std::string& path) {
  if (!o.dump_every_steps || path.empty() || path == "-") return false;
  std::filesystem::path p(path);
  std::string name = p.filename().string();
  std::size_t digits = name.size() >= 4 ? name.size() - 4 : 0;
  if (digits < 6 || name.substr(digits) != ".png" ||
      name.find_first_not_of("0123456789") != digits) {
    return false;
  }
  std::string parent = p.parent_path().empty() ? "." : p.parent_path().string();
  return std::stoull(name.substr(0, digits)) % o.dump_every_steps == 0 &&
         same_file(parent, o.dump_every_dir);
}

// The outputs, and --dump-every's file wherever an input or another output is one.
std::vector<OptionPath> with_numbered_dumps(const HeadlessOptions& o,
                                            std::vector<OptionPath> outputs) {
  for (const std::string& path :
       {o.script, o.load_state, o.dump_png, o.dump_raw, o.dump_text, o.dump_state, o.save_state}) {
    if (numbered_dump(o, path)) outputs.push_back({"--dump-every", path});
  }
  return outputs;
}

// Refuses, before anything runs, a run that could never end and outputs that cannot be written
// or would write over an input or each other.
void check_run(const HeadlessOptions& o, const Script& script) {
  if (!run_can_end(o.steps, script)) throw UsageError(kRunNeverEnds);
  check_end_dumps(o.end_dumps());
  if (!o.save_state.empty()) check_output_path(o.save_state);
  if (!o.clip.path.empty()) check_clip_settings(o.clip);
  check_outputs_apart({{"--script", o.script}, {"--load-state", o.load_state}},
                      with_numbered_dumps(o, {{"--dump-png", o.dump_png},
                                              {"--dump-raw", o.dump_raw},
                                              {"--dump-text", o.dump_text},
                                              {"--dump-state", o.dump_state},
                                              {"--save-state", o.save_state},
                                              {"--video", o.clip.path}}));
}

void make_folder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!error && !std::filesystem::is_directory(folder, error)) {
    error = std::make_error_code(std::errc::not_a_directory);
  }
  if (error)
    throw UsageError("cannot make the folder " + quoted_path(folder) + ": " + error.message());
}

// The snapshot's step must not lie after the run's last one.
void check_resume(const HeadlessOptions& o, std::optional<std::uint32_t> steps, const Snapshot& s) {
  if (steps && *steps < s.step) {
    std::string last = o.steps ? "--steps " : "the script's end step ";
    throw SnapshotError(last + std::to_string(*steps) + " lies before step " +
                        std::to_string(s.step) + ", where the snapshot " +
                        quoted_path(o.load_state) + " stands");
  }
}

void save_snapshot(const HeadlessOptions& o, const HeadlessHost& host, const pc::Pc& pc,
                   const zorban::ProgramMemory& memory, bool reached_last_step) {
  if (!reached_last_step) {
    throw DumpError(printable_path(o.save_state) + ": no snapshot, the program ended at step " +
                    std::to_string(host.step()) + " before the run's last step");
  }
  std::vector<std::uint8_t> bytes = encode_snapshot(host.session().snapshot(pc, memory));
  write_file(o.save_state, std::string(bytes.begin(), bytes.end()));
}

// Where a clip's progress runs to: the last step, or the script's first Escape.
std::uint32_t clip_last_step(std::optional<std::uint32_t> last_step, const Script& script,
                             std::uint32_t first_step) {
  if (last_step) return *last_step;
  return script.first_press(KeyCode{false, pc::scan::kEscape}, first_step).value_or(first_step);
}

// A clip of the run, its progress on the terminal, and the stop signals it answers.
struct ClipRun {
  ClipRun(const ClipSettings& settings, std::uint32_t first_step, std::uint32_t last_step)
      : recorder(settings), progress(first_step, last_step) {}

  void at_step(const pc::Pc& pc, pc::PollPoint point, std::uint32_t step) {
    if (int signal = signals.caught()) throw Stopped{signal};
    recorder.at_poll_point(pc, point);
    progress.at_step(step);
  }

  struct Stopped {
    int signal;
  };
  StopSignals signals;
  ClipRecorder recorder;
  ProgressBar progress;
};

}  // namespace

int run_headless(const HeadlessOptions& o) {
  HeadlessHost::Config config;
  config.dump_every_steps = o.dump_every_steps;
  config.dump_every_dir = o.dump_every_dir;
  config.session.keep_snapshots = !o.save_state.empty();
  try {
    if (!o.script.empty()) config.script = load_script(o.script);
    check_run(o, config.script);
    config.steps = o.steps ? o.steps : config.script.end_step();
    config.session.keep_history = config.script.travels();
    if (o.dump_every_steps) make_folder(o.dump_every_dir);
    if (!o.load_state.empty()) {
      config.session.resume = load_snapshot(o.load_state, o.dir);
      check_resume(o, config.steps, *config.session.resume);
      check_ends_after_resume(config.steps, config.script, *config.session.resume);
    }
    if (!o.script.empty()) check_recording_start(o.script, config.session.resume);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorban: %s\n", e.what());
    return kBadUsage;
  }

  pc::Pc pc;
  pc.dos.set_directory(o.dir);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  std::optional<std::uint32_t> last_step = config.steps;
  std::unique_ptr<ClipRun> clip;
  if (!o.clip.path.empty()) {
    std::uint32_t first = config.session.resume ? config.session.resume->step : 0;
    try {
      clip =
          std::make_unique<ClipRun>(o.clip, first, clip_last_step(last_step, config.script, first));
    } catch (const ClipError& e) {
      std::fprintf(stderr, "zorban: %s\n", e.what());
      return kBadUsage;
    }
    config.each_step = [&clip](const pc::Pc& pc, pc::PollPoint point, std::uint32_t step) {
      clip->at_step(pc, point, step);
    };
  }
  HeadlessHost host(std::move(config));
  try {
    int status = run_headless_program(pc, host, *memory);
    // Finished and put away before anything else is printed over the progress line.
    if (clip) {
      clip->recorder.finish();
      clip.reset();
    }
    write_end_dumps(o.end_dumps(), pc, *memory, host.step());
    if (o.crc32) std::printf("%s\n", frame_crc_line(host.step(), pc).c_str());
    bool reached_last_step = last_step && host.step() == *last_step;
    if (!o.save_state.empty()) save_snapshot(o, host, pc, *memory, reached_last_step);
    return status;
  } catch (const pc::ProgramFault& fault) {
    clip.reset();
    std::fprintf(stderr, "zorban: %s\n", fault_report(host.step(), fault).c_str());
    return kProgramFaultStatus;
  } catch (const SnapshotError& e) {
    std::fprintf(stderr, "zorban: %s: %s\n", o.load_state.c_str(), e.what());
    return kBadUsage;
  } catch (const DumpError& e) {
    std::fprintf(stderr, "zorban: %s\n", e.what());
    return kBadUsage;
  } catch (const ClipError& e) {
    clip.reset();
    std::fprintf(stderr, "zorban: %s\n", e.what());
    return kBadUsage;
  } catch (const ClipRun::Stopped& stopped) {
    clip.reset();
    std::fprintf(stderr, "zorban: stopped by signal %d at step %u: no clip written\n",
                 stopped.signal, unsigned(host.step()));
    return 128 + stopped.signal;
  }
}

}  // namespace host
