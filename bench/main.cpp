// zorban_bench: the frame drawn every way against the compiled sprites, and presentation.
// Without options of its own it runs 15 repetitions of each benchmark in random interleaved
// order and reports medians and the fastest repetitions; Google Benchmark's options override that.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string_view>
#include <vector>

#include "bench/clip_bench.h"
#include "bench/frame_bench.h"
#include "bench/frame_check.h"
#include "bench/headless_bench.h"
#include "bench/history_bench.h"
#include "bench/journal_bench.h"
#include "bench/presentation_bench.h"
#include "bench/ratio_reporter.h"
#include "bench/replay_check_bench.h"
#include "bench/snapshot_bench.h"
#include "bench/step_view_bench.h"

int main(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  bool repetitions_given = false;
  for (std::string_view a : args) repetitions_given |= a.starts_with("--benchmark_repetitions");
  char repetitions[] = "--benchmark_repetitions=15";
  char interleaving[] = "--benchmark_enable_random_interleaving=true";
  if (!repetitions_given) args.insert(args.begin() + 1, {repetitions, interleaving});
  int count = int(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 2;
  try {
    bench::register_frame_benchmarks();
    bench::register_headless_benchmarks();
    bench::register_history_benchmarks();
    bench::register_replay_check_benchmarks();
    bench::register_snapshot_benchmarks();
    bench::register_step_view_benchmarks();
    bench::register_clip_benchmarks();
    bench::register_journal_benchmarks();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorban_bench: %s\n", e.what());
    return 1;
  }
  bench::register_presentation_benchmarks();
  bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
