/*
 * Times the session history by playing scripted headless sessions. walking writes the key presses
 * as text, script_of parses it and run plays it on a fresh machine, with TimedTravels between the
 * machine and the headless host to clock the travels. keeping compares two such runs, and undo
 * adds undo commands after the walk; both report their own times through SetIterationTime.
 */
#include "bench/history_bench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "bench/headless_bench.h"
#include "host/common/runs/history.h"
#include "host/headless/headless_host.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// The ten minutes of frames the history holds, and a little over.
constexpr std::uint32_t kSessionSteps = host::History::kHorizonFrames + 100;

// Every 100 steps: P held for 40 steps, then O for 40, so the scene scrolls right and back.
// scripts/bench writes the same session for the headless run's peak memory.
std::string walking(std::uint32_t steps) {
  std::ostringstream text;
  // A round is added only if its last release falls before `steps`: for 1100 steps the rounds
  // start at 10 to 910, ten of them.
  for (std::uint32_t s = 10; s + 90 < steps; s += 100) {
    text << s << " press P\n" << s + 40 << " release P\n";
    text << s + 50 << " press O\n" << s + 90 << " release O\n";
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
};

Run run(const host::Script& script, std::uint32_t steps, bool keep_history) {
  pc::Pc pc;
  pc.dos.set_directory(ZORBAN_DATA_DIR);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  host::HeadlessHost host(
      {.script = script, .steps = steps, .session = {.keep_history = keep_history}});
  host.attach(*memory);
  TimedTravels timed(host);
  host::run_to_last_step(pc, timed, *memory);
  // Null when the session keeps no history; the size is read while the host is still alive.
  const host::History* history = host.session().history();
  return {timed.seconds(), history ? history->kept_bytes() : 0};
}

void keeping(benchmark::State& state) {
  host::Script script = script_of(walking(kHeadlessSteps));
  auto seconds = [&](bool keep_history) {
    auto start = Clock::now();
    run(script, kHeadlessSteps, keep_history);
    return std::chrono::duration<double>(Clock::now() - start).count();
  };
  // The two runs differ only in the history, so the difference is its cost: 50 ms over 10,000
  // steps gives 5 microseconds a step.
  for (auto _ : state) state.SetIterationTime((seconds(true) - seconds(false)) / kHeadlessSteps);
}

void undo(benchmark::State& state) {
  std::string text = walking(kSessionSteps);
  // Two presses a round: 1100 steps give 2 * 1000 / 100 = 20, for the ten rounds of walking.
  std::uint32_t presses = 2 * (kSessionSteps - 100) / 100;
  // One undo a step, starting where the walk's steps end.
  for (std::uint32_t i = 0; i < presses; ++i) text += std::to_string(kSessionSteps + i) + " undo\n";
  host::Script script = script_of(text);
  Run ran;
  for (auto _ : state) {
    ran = run(script, kSessionSteps + presses + 1, true);
    state.SetIterationTime(*std::max_element(ran.travel_seconds.begin(), ran.travel_seconds.end()));
  }
  std::vector<double> sorted = ran.travel_seconds;
  std::sort(sorted.begin(), sorted.end());
  state.counters["undos"] = double(sorted.size());
  // The upper of the two middle values when the count is even; at least one travel must have been
  // timed.
  state.counters["median_ms"] = sorted[sorted.size() / 2] * 1e3;
  state.counters["kept_MB"] = double(ran.kept_bytes) / (1 << 20);
}

}  // namespace

void register_history_benchmarks() {
  benchmark::RegisterBenchmark("history/keeping", keeping)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("history/undo", undo)
      ->Iterations(1)
      ->Repetitions(3)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
