/*
 * Measures the cost of comparing checkpoints by replaying one script with and without them. An
 * unchecked first replay records the checkpoints that the later checked replays compare against,
 * so all of them must run the same script for the same number of steps. The reported time is the
 * difference between the two replays of a pair.
 */
#include "bench/replay_check_bench.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>

#include "host/headless/headless_host.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;
using Checkpoints = std::map<std::uint32_t, std::uint32_t>;

// Writes P pressed at step 5 and released at 204, O pressed at 205 and released at 404, then P
// again at 405. The last round starts at step 19205 and lets go at 19604, inside the 20,000 steps.
host::Script walk_to_and_fro() {
  std::string text;
  for (std::uint32_t s = 5; s + 400 < kReplaySteps; s += 400) {
    for (const char* key : {"P", "O"}) {
      text += std::to_string(s) + " press " + key + "\n";
      text += std::to_string(s + 199) + " release " + key + "\n";
      s += 200;
    }
    // The inner loop has already moved on 400 steps; this takes them back so that the outer loop's
    // own step counts them once.
    s -= 400;
  }
  return host::parse_script_text(text, "bench");
}

// Runs the script to kReplaySteps, comparing the checkpoints given; the checkpoints it
// passes; the seconds it took.
double replay(const host::Script& script, const Checkpoints& checked, Checkpoints* passed) {
  pc::Pc pc;
  pc.dos.set_directory(ZORBAN_DATA_DIR);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  host::Session::Config session{.checked = checked};
  if (passed) {
    session.on_checkpoint = [passed](std::uint32_t step, std::uint32_t crc) {
      (*passed)[step] = crc;
    };
  }
  host::HeadlessHost host({.script = script, .steps = kReplaySteps, .session = session});
  // The clock starts after the machine and host are built, so only the run is timed.
  auto start = Clock::now();
  host::run_headless_program(pc, host, *memory);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void checks(benchmark::State& state) {
  host::Script script = walk_to_and_fro();
  Checkpoints recorded;
  replay(script, {}, &recorded);
  double share = 0;
  for (auto _ : state) {
    double checked = replay(script, recorded, nullptr);
    double unchecked = replay(script, {}, nullptr);
    // A checked replay of 2.1 s against 2.0 s unchecked reports 100 ms and a share of 5%.
    state.SetIterationTime(checked - unchecked);
    share = 100 * (checked - unchecked) / unchecked;
  }
  state.counters["share_pct"] = share;
  state.counters["checkpoints"] = double(recorded.size());
}

}  // namespace

void register_replay_check_benchmarks() {
  benchmark::RegisterBenchmark("replay/checks", checks)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
