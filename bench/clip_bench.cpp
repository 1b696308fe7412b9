/*
 * Times a zorban-headless child process making a short video clip, once for each output suffix.
 * Each benchmark runs a single iteration: it narrows the processors allowed, waits for the child
 * to finish and reports the elapsed time itself. The clip goes to a temporary file named after
 * this process, removed once the timing is done.
 */
#include "bench/clip_bench.h"

#include <benchmark/benchmark.h>
#include <sched.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "bench/run_headless.h"
#include "host/common/time/pacer.h"

namespace bench {

namespace {

constexpr int kClipSteps = 350;

// The first two processors this process may run on, for the children it starts meanwhile.
class TwoProcessors {
 public:
  TwoProcessors() {
    if (sched_getaffinity(0, sizeof former_, &former_) != 0)
      throw std::runtime_error("cannot read the processors allowed");
    cpu_set_t two;
    CPU_ZERO(&two);
    // With processors 3, 5 and 6 allowed this takes 3 and 5; with one allowed, just that one.
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu) {
      if (CPU_ISSET(cpu, &former_)) {
        CPU_SET(cpu, &two);
        ++taken;
      }
    }
    sched_setaffinity(0, sizeof two, &two);
  }
  ~TwoProcessors() { sched_setaffinity(0, sizeof former_, &former_); }

 private:
  cpu_set_t former_;
};

// Makes the clip; throws unless zorban-headless exits with status 0.
void make_clip(const std::string& file) {
  // Children inherit the mask, so it must be narrowed before the run; leaving the scope restores
  // it.
  TwoProcessors pinned;
  run_headless({"--script", std::string(ZORBAN_BENCH_SOURCE_DIR) + "/tests/e2e/p_held.txt",
                "--steps", std::to_string(kClipSteps), "--video", file});
}

void clip(benchmark::State& state, const char* suffix) {
  std::string file = (std::filesystem::temp_directory_path() /
                      ("zorban_clip_bench_" + std::to_string(getpid()) + suffix))
                         .string();
  double seconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    make_clip(file);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
  }
  std::filesystem::remove(file);
  // 351 frames at 70.086 a second last about 5.008 s, so making them in 2 s gives about 2.5.
  state.counters["real_time_factor"] = (kClipSteps + 1) / host::kVgaFramesPerSecond / seconds;
}

}  // namespace

void register_clip_benchmarks() {
  for (const char* suffix : {".mp4", ".webm"}) {
    benchmark::RegisterBenchmark((std::string("clip/") + (suffix + 1)).c_str(), clip, suffix)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace bench
