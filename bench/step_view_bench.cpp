/*
 * Times rebuilding past frames while stepping backwards through a scripted session. The walk is
 * first run to its last step with its history kept, outside the timed loop; each iteration then
 * takes the recipe of the step before and has one StepView, shared by the whole loop, make it.
 */
#include "bench/step_view_bench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <sstream>

#include "host/common/runs/script_steps.h"
#include "host/common/runs/step_view.h"
#include "host/headless/headless_host.h"

namespace bench {

namespace {

constexpr std::uint32_t kSessionSteps = 2 * 4206;
constexpr std::uint32_t kRewoundSteps = 701;

// Walking right for three seconds in every four, the scene scrolling.
std::string walking(std::uint32_t steps) {
  std::ostringstream text;
  // Cycles of 280 steps, P held for the first 210: the first presses at 20 and releases at 230. No
  // cycle starts that would reach the last step.
  for (std::uint32_t s = 20; s + 280 < steps; s += 280) {
    text << s << " press P\n" << s + 210 << " release P\n";
  }
  return text.str();
}

void rewind_frame(benchmark::State& state) {
  pc::Pc pc;
  pc.dos.set_directory(ZORBAN_DATA_DIR);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  std::istringstream in(walking(kSessionSteps));
  host::HeadlessHost host({.script = host::parse_script(in, "bench"),
                           .steps = kSessionSteps,
                           .session = {.keep_history = true}});
  host.attach(*memory);
  host::run_to_last_step(pc, host, *memory);
  const host::History& history = *host.session().history();
  host::StepView view(ZORBAN_DATA_DIR);
  double longest = 0;
  std::uint32_t step = kSessionSteps;
  for (auto _ : state) {
    // The 701 iterations registered below go from step 8411 down to 7711, so only a longer run
    // would wrap here.
    if (step == kSessionSteps - kRewoundSteps) step = kSessionSteps;
    --step;
    auto started = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(&view.make(history.recipe_at(step)));
    longest = std::max(
        longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  }
  state.counters["longest_ms"] = longest * 1000;
}

}  // namespace

void register_step_view_benchmarks() {
  benchmark::RegisterBenchmark("rewind/frame", rewind_frame)
      ->Iterations(kRewoundSteps)
      ->Repetitions(3)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
