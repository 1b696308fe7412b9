#include "bench/history_bench.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "bench/headless_bench.h"
#include "bench/run_headless.h"
#include "host/common/runs/history.h"
#include "host/common/snapshots/machine_image.h"
#include "host/headless/headless_host.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::uint32_t kMinuteSteps = 4206;  // at 70.086 Hz
constexpr std::uint32_t kHourSteps = 60 * kMinuteSteps;
constexpr std::uint32_t kKeepingSteps = 10 * kMinuteSteps;

// Every 100 steps P held for 40 steps, then O for 40, so the scene scrolls right and back; once
// a minute instead, edit mode: F12, Down twice and Up in the menu, the scene dragged with the
// right button, F12 again. scripts/bench writes the same session for the headless run's peak
// memory.
std::string walking_and_editing(std::uint32_t steps) {
  std::ostringstream text;
  for (std::uint32_t s = 10; s + 90 < steps; s += 100) {
    if (s / 100 % 42 == 41) {
      text << s << " press F12\n" << s + 5 << " release F12\n";
      text << s + 20 << " press Down\n" << s + 25 << " release Down\n";
      text << s + 35 << " press Down\n" << s + 40 << " release Down\n";
      text << s + 50 << " press Up\n" << s + 55 << " release Up\n";
      text << s + 60 << " mouse 100 80 right\n" << s + 70 << " mouse 140 80 right\n";
      text << s + 75 << " mouse 140 80 none\n";
      text << s + 85 << " press F12\n" << s + 90 << " release F12\n";
    } else {
      text << s << " press P\n" << s + 40 << " release P\n";
      text << s + 50 << " press O\n" << s + 90 << " release O\n";
    }
  }
  return text.str();
}

host::Script script_of(const std::string& text) {
  std::istringstream in(text);
  return host::parse_script(in, "bench");
}

// The hook of a headless run, timing each travel from the run it ends to its step's return.
class TimedTravels : public pc::Host {
 public:
  explicit TimedTravels(host::HeadlessHost& host) : host_(host) {}
  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override {
    try {
      host_.at_poll_point(pc, point);
    } catch (const host::SessionJump&) {
      // The exception has ended the run and is passed on so that the travel goes ahead; the host's
      // step at this moment is the one to wait for.
      since_ = Clock::now();
      travel_step_ = host_.step();
      throw;
    }
    // Poll points at other steps leave the clock running, so a replay is timed in full.
    if (since_ && host_.step() == travel_step_) {
      seconds_.push_back(std::chrono::duration<double>(Clock::now() - *since_).count());
      since_.reset();
    }
  }
  const std::vector<double>& seconds() const { return seconds_; }

 private:
  host::HeadlessHost& host_;
  std::optional<Clock::time_point> since_;
  std::uint32_t travel_step_ = 0;
  std::vector<double> seconds_;
};

struct Run {
  std::vector<double> travel_seconds;
  std::size_t kept_bytes = 0;
  std::size_t keyframes = 0;
};

Run run(const host::Script& script, std::uint32_t steps) {
  pc::Pc pc;
  pc.dos.set_directory(ZORBAN_DATA_DIR);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  host::HeadlessHost host({.script = script, .steps = steps, .session = {.keep_history = true}});
  host.attach(*memory);
  TimedTravels timed(host);
  host::run_to_last_step(pc, timed, *memory);
  const host::History& history = *host.session().history();
  return {timed.seconds(), history.kept_bytes(), history.keyframe_count()};
}

// A script in a file of its own, removed with it.
class ScriptFile {
 public:
  explicit ScriptFile(const std::string& text) {
    char name[] = "/tmp/zorban_bench_XXXXXX";
    int fd = mkstemp(name);
    if (fd < 0) throw std::runtime_error("cannot make a temporary script");
    close(fd);
    path_ = name;
    std::ofstream(path_) << text;
  }
  ~ScriptFile() { std::remove(path_.c_str()); }
  ScriptFile(const ScriptFile&) = delete;
  ScriptFile& operator=(const ScriptFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// One repetition is a pair of whole zorban-headless runs of the same session, one keeping its
// history (a redo at its first step, with nothing to redo, asks for it), their processor times'
// difference per step.
void keeping(benchmark::State& state) {
  std::string session = walking_and_editing(kKeepingSteps);
  std::string end = "# end: step " + std::to_string(kKeepingSteps) + "\n";
  ScriptFile plain(session + end), kept("0 redo\n" + session + end);
  for (auto _ : state) {
    double without = run_headless({"--script", plain.path()});
    double with = run_headless({"--script", kept.path()});
    state.SetIterationTime((with - without) / kKeepingSteps);
  }
}

// A PC and its program run through the session to a step, as a history would capture them.
struct Played {
  pc::Pc pc;
  std::unique_ptr<zorban::ProgramMemory> memory = std::make_unique<zorban::ProgramMemory>();
  explicit Played(std::uint32_t steps) {
    pc.dos.set_directory(ZORBAN_DATA_DIR);
    host::HeadlessHost host({.script = script_of(walking_and_editing(steps)), .steps = steps});
    host.attach(*memory);
    host::run_to_last_step(pc, host, *memory);
  }
};

// One keyframe at its frame: the machine captured and kept, by turns the machines of two steps
// of the session 300 steps apart, so that the pages' blocks change, in a history that thins.
void keyframe(benchmark::State& state) {
  Played one(1000), other(1300);
  host::History history;
  std::uint32_t step = 0;
  for (auto _ : state) {
    const Played& played = step / host::History::kKeyframeSteps % 2 ? other : one;
    history.keep(step, host::capture_machine(played.pc, *played.memory));
    step += host::History::kKeyframeSteps;
  }
}

// An hour of the session, then every press undone, one a step: the longest undo (the deepest
// ones replay the most from the thinned keyframes), the median, what the history holds.
void undo(benchmark::State& state) {
  std::string text = walking_and_editing(kHourSteps);
  std::uint32_t presses = 0;
  for (const char* press : {" press ", " 100 80 right"}) {
    for (std::size_t at = text.find(press); at != std::string::npos; at = text.find(press, at + 1))
      ++presses;
  }
  for (std::uint32_t i = 0; i < presses; ++i) text += std::to_string(kHourSteps + i) + " undo\n";
  host::Script script = script_of(text);
  Run ran;
  for (auto _ : state) {
    ran = run(script, kHourSteps + presses + 1);
    state.SetIterationTime(*std::max_element(ran.travel_seconds.begin(), ran.travel_seconds.end()));
  }
  std::vector<double> sorted = ran.travel_seconds;
  std::sort(sorted.begin(), sorted.end());
  state.counters["undos"] = double(sorted.size());
  state.counters["median_ms"] = sorted[sorted.size() / 2] * 1e3;
  state.counters["kept_MB"] = double(ran.kept_bytes) / (1 << 20);
  state.counters["keyframes"] = double(ran.keyframes);
}

// A press, then an undo and a redo on every step: the whole run, to compare 2,000 pairs with
// 6,000.
void pairs(benchmark::State& state) {
  auto n = std::uint32_t(state.range(0));
  std::string text = "10 press P\n";
  for (std::uint32_t i = 0; i < n; ++i) {
    text += std::to_string(11 + 2 * i) + " undo\n" + std::to_string(12 + 2 * i) + " redo\n";
  }
  host::Script script = script_of(text);
  Run ran;
  for (auto _ : state) ran = run(script, 12 + 2 * n);
  state.counters["kept_MB"] = double(ran.kept_bytes) / (1 << 20);
  state.counters["keyframes"] = double(ran.keyframes);
}

}  // namespace

void register_history_benchmarks() {
  benchmark::RegisterBenchmark("history/keeping", keeping)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kNanosecond);
  benchmark::RegisterBenchmark("history/keyframe", keyframe)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("history/undo", undo)
      ->Iterations(1)
      ->Repetitions(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("history/pairs", pairs)
      ->Arg(2000)
      ->Arg(6000)
      ->Iterations(1)
      ->Repetitions(1)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
