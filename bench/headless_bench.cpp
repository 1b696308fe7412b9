#include "bench/headless_bench.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/draw_forms.h"
#include "bench/frame_capture.h"
#include "bench/run_headless.h"
#include "src/display/video.h"

namespace bench {

namespace {

void start_up(benchmark::State& state) {
  for (auto _ : state) run_headless({"--steps", "0"});
}

void headless_run(benchmark::State& state) {
  for (auto _ : state) run_headless({"--steps", std::to_string(kHeadlessSteps)});
}

// The sprites' bytes of frames 1 to kHeadlessSteps (the frames a run draws after its first),
// per frame, plus the play window.
std::size_t step_bytes() {
  SpriteSheets sheets = load_project_sheets();
  std::size_t sprite_bytes = 0;
  for_each_frame(kHeadlessSteps, [&](std::uint32_t frame, const std::vector<Placement>& drawn) {
    if (frame > 0) sprite_bytes += opaque_bytes(drawn, sheets);
  });
  return sprite_bytes / kHeadlessSteps + std::size_t(zorban::kWindowWidth) * zorban::kWindowRows;
}

// One copy of as many bytes as an average step writes: its frame's sprites, then the window.
void step_floor(benchmark::State& state) {
  static const std::size_t bytes = step_bytes();
  std::vector<u8> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
  state.counters["bytes_per_step"] = double(bytes);
}

// The step inside this process, through the recording table: a 10,000-step run less one that
// ends at its first frame, per step, with or without the sprites' stores. One iteration is both
// runs.
void in_process_step(benchmark::State& state, bool stores) {
  auto seconds = [&](std::uint32_t steps) {
    auto start = std::chrono::steady_clock::now();
    run_steps(steps, stores);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  for (auto _ : state)
    state.SetIterationTime((seconds(kHeadlessSteps) - seconds(0)) / kHeadlessSteps);
}

}  // namespace

void register_headless_benchmarks() {
  benchmark::RegisterBenchmark("headless/start_up", start_up)
      ->UseRealTime()
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("headless/10000_steps", headless_run)
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("step/floor", step_floor);
  for (bool stores : {true, false})
    benchmark::RegisterBenchmark(stores ? "step/in_process" : "step/in_process_without_stores",
                                 in_process_step, stores)
        ->Iterations(1)
        ->UseManualTime();
}

}  // namespace bench
