/*
 * Carries one headless run from its options to an exit status. Everything that can be refused
 * beforehand (script, snapshot, output paths, numbered dumps) is checked first, and a failure
 * there returns 2 without starting the program. The session's settings and callbacks are gathered
 * in one config, which is then moved into the host, so whatever hooks into the run must be set
 * before that move. During the run an optional clip follows each step; afterwards the checkpoints
 * are compared and the recording, end dumps, CRC line and snapshot are written in that order.
 * Failures arrive as exceptions, each mapped to its own message and status.
 */
#include "host/headless/run_headless.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "host/common/files/quote.h"
#include "host/common/files/replaced_file.h"
#include "host/common/files/same_file.h"
#include "host/common/runs/checkpoints.h"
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

// Thrown by the checks made before the run; run_headless prints the message and returns kBadUsage.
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

// A run from a snapshot keeps no history before the snapshot's frame step.
void check_backs_after_resume(const Script& script, const Snapshot& s) {
  std::optional<std::uint32_t> lowest = script.lowest_back(s.step);
  // Going back exactly to the snapshot's frame step is still allowed, as the history begins there.
  if (!lowest || *lowest >= s.frame_step) return;
  throw UsageError("the script goes back to step " + std::to_string(*lowest) + ", before step " +
                   std::to_string(s.frame_step) + " where the snapshot's history begins");
}

// The step of a numbered dump's file name (six digits or more, then .png), or none.
std::optional<std::uint64_t> dump_step_of(const std::string& name) {
  // The length of the name without its four-character extension. For "000120.png" it is 6 and the
  // step is 120. The limit of 19 digits keeps stoull from overflowing 64 bits, and the first
  // non-digit must stand exactly at the dot.
  std::size_t digits = name.size() >= 4 ? name.size() - 4 : 0;
  if (digits < 6 || digits > 19 || name.substr(digits) != ".png" ||
      name.find_first_not_of("0123456789") != digits) {
    return std::nullopt;
  }
  return std::stoull(name.substr(0, digits));
}

// Whether the file at path is one that --dump-every writes: in its folder, a name of a step it
// dumps.
bool numbered_dump(const HeadlessOptions& o, const std::string& path) {
  if (!o.dump_every_steps || path.empty() || path == "-") return false;
  std::filesystem::path p(path);
  std::optional<std::uint64_t> step = dump_step_of(p.filename().string());
  // A bare file name has no parent path, so it is compared as a file of the current folder.
  std::string parent = p.parent_path().empty() ? "." : p.parent_path().string();
  return step && *step % o.dump_every_steps == 0 && same_file(parent, o.dump_every_dir);
}

// --dump-every writes new files only: a file already in its folder under the name of a step
// from first to last is refused before the run.
void check_numbered_dumps_new(const HeadlessOptions& o, std::uint32_t first,
                              std::optional<std::uint32_t> last) {
  // The folder has been made by now. Without a last step, a matching file of any step from first
  // on is refused.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(o.dump_every_dir, error)) {
    std::optional<std::uint64_t> step = dump_step_of(entry.path().filename().string());
    if (step && *step % o.dump_every_steps == 0 && *step >= first && (!last || *step <= *last)) {
      throw UsageError("--dump-every: " + quoted_path(entry.path().string()) +
                       " exists already (the numbered dumps are new files, never written over "
                       "one the run did not make)");
    }
  }
}

// The outputs, and --dump-every's file wherever an input or another output is one.
std::vector<OptionPath> with_numbered_dumps(const RunFiles& files, const HeadlessOptions& o,
                                            std::vector<OptionPath> outputs) {
  const EndDumps& d = files.dumps;
  for (const std::string& path : {o.script, files.load_state, d.png, d.raw, d.text, d.state,
                                  o.save_state, o.record, o.clip.path}) {
    // Listing the same path a second time, as an output of --dump-every, is what lets
    // check_outputs_apart see the clash with the option that named it.
    if (numbered_dump(o, path)) outputs.push_back({"--dump-every", path});
  }
  return outputs;
}

// Refuses, before anything runs, a run that could never end and outputs that cannot be written
// or would write over an input or each other.
void check_run(const RunFiles& files, const HeadlessOptions& o, const Script& script) {
  // Looks at the whole script, before a snapshot is loaded; check_ends_after_resume asks again
  // from the snapshot's step.
  if (!run_can_end(o.steps, script)) throw UsageError(kRunNeverEnds);
  check_end_dumps(files.dumps);
  if (!o.save_state.empty()) check_output_path(o.save_state);
  if (!o.record.empty()) check_output_path(o.record);
  if (!o.clip.path.empty()) check_clip_settings(o.clip);
  check_outputs_apart(
      {{"--script", o.script}, {"--load-state", files.load_state}, {"--dir", files.directory}},
      with_numbered_dumps(files, o,
                          {{"--dump-png", files.dumps.png},
                           {"--dump-raw", files.dumps.raw},
                           {"--dump-text", files.dumps.text},
                           {"--dump-state", files.dumps.state},
                           {"--save-state", o.save_state},
                           {"--record", o.record},
                           {"--video", o.clip.path}}));
}

void make_folder(const std::string& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // A path that exists but is no folder is reported as an error too, whatever create_directories
  // said of it.
  if (!error && !std::filesystem::is_directory(folder, error)) {
    error = std::make_error_code(std::errc::not_a_directory);
  }
  if (error)
    throw UsageError("cannot make the folder " + quoted_path(folder) + ": " + error.message());
}

// The snapshot's step must not lie after the run's last one.
void check_resume(const RunFiles& files, const HeadlessOptions& o,
                  std::optional<std::uint32_t> steps, const Snapshot& s) {
  // Equality passes: with a last step of 500, a snapshot at step 500 is taken and one at 501 is
  // refused.
  if (steps && *steps < s.step) {
    std::string last = o.steps ? "--steps " : "the script's end step ";
    throw SnapshotError(last + std::to_string(*steps) + " lies before step " +
                        std::to_string(s.step) + ", where the snapshot " +
                        quoted_path(files.load_state) + " stands");
  }
}

void save_snapshot(const HeadlessOptions& o, const HeadlessHost& host, const pc::Pc& pc,
                   const zorban::ProgramMemory& memory, bool reached_last_step) {
  // A program that ended by itself leaves no state of the last step to save. The DumpError makes
  // run_headless return 2 instead of the program's own status.
  if (!reached_last_step) {
    throw DumpError(printable_path(o.save_state) + ": no snapshot, the program ended at step " +
                    std::to_string(host.step()) + " before the run's last step");
  }
  std::vector<std::uint8_t> bytes = encode_snapshot(host.session().snapshot(pc, memory));
  write_file(o.save_state, std::string(bytes.begin(), bytes.end()));
}

// The recording of the run, with its checkpoints, when --record asks for one.
struct RunRecording {
  // Both stay empty without --record, and finish then does nothing. The callbacks set in begin
  // hold this object's address, so it must stay where it is and outlive the host that calls them.
  std::optional<ReplacedFile> file;
  std::optional<RecordingWriter> writer;

  void begin(const RunFiles& files, const HeadlessOptions& o, Session::Config& session) {
    if (o.record.empty()) return;
    file.emplace(o.record);
    writer.emplace([this](const std::string& text) { file->write(text); },
                   RecordingStart{session.resume,
                                  std::filesystem::path(files.load_state).filename().string()});
    session.on_input = [this](std::uint32_t step, const InputAction& a) {
      writer->record(step, a);
    };
    session.on_checkpoint = [this](std::uint32_t step, std::uint32_t crc) {
      writer->checkpoint(step, crc);
    };
  }
  void finish(std::uint32_t end_step, const pc::Pc& pc, const zorban::ProgramMemory& memory) {
    if (!writer) return;
    writer->finish(end_step, machine_crc(pc, memory));
    // Reached only when the run came to an orderly end: an exception during the run or in
    // check_run_end skips finish, and the file is not put in place.
    file->put_in_place();
  }
};

// Where a clip's progress runs to: the last step, or the script's first Escape.
std::uint32_t clip_last_step(std::optional<std::uint32_t> last_step, const Script& script,
                             std::uint32_t first_step) {
  if (last_step) return *last_step;
  // With neither a last step nor an Escape to find, the range shrinks to first_step alone, which
  // progress_line copes with.
  return script.first_press(KeyCode{false, pc::scan::kEscape}, first_step).value_or(first_step);
}

// A clip of the run, its progress on the terminal, and the stop signals it answers.
struct ClipRun {
  ClipRun(const ClipSettings& settings, std::uint32_t first_step, std::uint32_t last_step)
      : recorder(settings), progress(first_step, last_step) {}

  void at_step(const pc::Pc& pc, pc::PollPoint point, std::uint32_t step) {
    // Looked at before the step is recorded, so a caught signal ends the run at this poll point.
    // The exception leaves through the each_step callback and is handled in run_headless.
    if (int signal = signals.caught()) throw Stopped{signal};
    recorder.at_poll_point(pc, point);
    progress.at_step(step);
  }

  struct Stopped {
    int signal;
  };
  // Declared first, so made first and destroyed last: the signals stay caught from before the
  // recorder starts until the recorder and the progress line are gone.
  StopSignals signals;
  ClipRecorder recorder;
  ProgressBar progress;
};

}  // namespace

int run_headless(const RunFiles& files, const HeadlessOptions& o) {
  HeadlessHost::Config config;
  config.dump_every_steps = o.dump_every_steps;
  config.dump_every_dir = o.dump_every_dir;
  config.session.keep_snapshots = !o.save_state.empty();
  RunRecording recording;
  try {
    if (!o.script.empty()) config.script = load_script(o.script);
    check_run(files, o, config.script);
    // --steps wins over the end step the script gives; the later checks and the host use this one
    // value.
    config.steps = o.steps ? o.steps : config.script.end_step();
    config.session.keep_history = config.script.travels();
    if (o.dump_every_steps) make_folder(o.dump_every_dir);
    if (!files.load_state.empty()) {
      config.session.resume = load_snapshot(files.load_state, files.directory);
      if (std::optional<std::string> note = other_version(*config.session.resume)) {
        std::fprintf(stderr, "zorban: %s: %s\n", printable_path(files.load_state).c_str(),
                     note->c_str());
      }
      check_resume(files, o, config.steps, *config.session.resume);
      check_ends_after_resume(config.steps, config.script, *config.session.resume);
      check_backs_after_resume(config.script, *config.session.resume);
    }
    if (o.dump_every_steps) {
      // A resumed run is checked only from the snapshot's step on. Resumed at 300 with a dump
      // every 100 steps, an existing 000200.png may stay but 000300.png is refused.
      std::uint32_t first = config.session.resume ? config.session.resume->step : 0;
      check_numbered_dumps_new(o, first, config.steps);
    }
    if (std::optional<std::string> warning =
            check_recording_start(config.script, o.script, config.session.resume)) {
      std::fprintf(stderr, "zorban: %s\n", warning->c_str());
    }
    config.session.checked = config.script.checkpoints();
    // Needs the resumed snapshot, which goes into the recording's start, and must come before the
    // config is moved, as it sets the session's callbacks.
    recording.begin(files, o, config.session);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorban: %s\n", e.what());
    return kBadUsage;
  }

  pc::Pc pc;
  pc.dos.set_directory(files.directory);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  // These two are copied because they are needed after the run, when config has been moved from.
  std::optional<std::uint32_t> last_step = config.steps;
  std::map<std::uint32_t, std::uint32_t> checked = config.session.checked;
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
    // Holds a reference to the local pointer, not to the clip, so clip must be declared before the
    // host and must not be reset while the program runs.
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
    bool reached_last_step = last_step && host.step() == *last_step;
    // The count of steps played in full. The last step ends the run before its input, so stopping
    // at 500 gives 500; a program that ends by itself during step 320 has played that step too,
    // which gives 321.
    std::uint32_t end_step = reached_last_step ? host.step() : host.step() + 1;
    // Comes before any output of the finished run is written: if it throws, the recording, the end
    // dumps and the snapshot are left out.
    check_run_end(checked, end_step, !reached_last_step, pc, *memory);
    recording.finish(end_step, pc, *memory);
    write_end_dumps(files.dumps, pc, *memory, host.step());
    if (o.crc32) std::printf("%s\n", frame_crc_line(host.step(), pc).c_str());
    // Last, because it throws when the program ended early; the other outputs are written by then.
    if (!o.save_state.empty()) save_snapshot(o, host, pc, *memory, reached_last_step);
    return status;
  } catch (const pc::ProgramFault& fault) {
    // Destroying the clip without finishing it also clears the progress line, so the message
    // starts on an empty line. The handlers below do it for the same reason.
    clip.reset();
    std::fprintf(stderr, "zorban: %s\n", fault_report(host.step(), fault).c_str());
    return kProgramFaultStatus;
  } catch (const ReplayDiverged& e) {
    clip.reset();
    std::fprintf(stderr, "zorban: %s\n", e.what());
    return kReplayDivergedStatus;
  } catch (const SnapshotError& e) {
    std::fprintf(stderr, "zorban: %s: %s\n", files.load_state.c_str(), e.what());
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
    // The shell's convention for a process ended by a signal: SIGINT, 2, gives 130.
    return 128 + stopped.signal;
  }
}

}  // namespace host
