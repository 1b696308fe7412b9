/*
 * Collects the figures of each benchmark as the library reports them and prints a summary after
 * the usual console output. ReportRuns fills three maps keyed by benchmark name: medians, fastest
 * repetitions and coefficients of variation. Finalize reads them once all runs are in, first as a
 * table and then as comparisons between particular benchmarks. A benchmark that was filtered out
 * is missing from the maps, and the comparisons that need it are left out.
 */
#include "bench/ratio_reporter.h"

#include <algorithm>
#include <cstdio>

#include "bench/frame_bench.h"
#include "bench/headless_bench.h"

namespace bench {

namespace {

constexpr double kFramePeriodNs = 1e9 / 70;

// The adjusted time is per iteration in the run's own unit, and the multiplier is that unit's
// count in a second: 2.5 ms gives 2.5 * 1e9 / 1e3 = 2,500,000 ns.
double nanoseconds(const benchmark::BenchmarkReporter::Run& run) {
  return run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
}

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  std::vector<Run> shown;
  for (const Run& run : runs) {
    // The function name leaves out suffixes such as the iteration count, so the lookups by plain
    // name below find their entries.
    const std::string& name = run.run_name.function_name;
    double ns = nanoseconds(run);
    // Single repetitions of a repeated benchmark are kept off the console but still counted below.
    if (run.run_type == Run::RT_Aggregate || run.repetitions <= 1) shown.push_back(run);
    if (run.run_type == Run::RT_Aggregate) {
      // For this aggregate the accumulated time holds a ratio and not a time: 0.02 becomes 2%.
      if (run.aggregate_name == "cv") cv_percent_[name] = 100 * run.real_accumulated_time;
      if (run.aggregate_name == "median") median_ns_[name] = ns;
      continue;
    }
    // The first repetition creates the entry, and later ones can only lower it.
    auto fastest = fastest_ns_.try_emplace(name, ns).first;
    fastest->second = std::min(fastest->second, ns);
    // A benchmark run once gets no median aggregate, so its only time stands in for it.
    if (run.repetitions <= 1) median_ns_[name] = ns;
  }
  if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  auto compiled = median_ns_.find("frame/compiled");
  std::printf("\n%-32s %10s %10s %8s %10s %11s\n", "of the repetitions", "median ns", "fastest",
              "cv", "x compiled", "% of 70 Hz");
  for (const auto& [name, ns] : median_ns_) {
    auto cv = cv_percent_.find(name);
    std::printf("%-32s %10.0f %10.0f", name.c_str(), ns, fastest(name));
    if (cv != cv_percent_.end())
      std::printf(" %7.1f%%", cv->second);
    else
      std::printf(" %8s", "");
    if (name.starts_with("frame/") && compiled != median_ns_.end())
      std::printf(" %10.2f", ns / compiled->second);
    else
      std::printf(" %10s", "");
    // The frame period is about 14,285,714 ns, so a median of 1,428,571 ns shows as 10%.
    std::printf(" %11.3f%%\n", 100 * ns / kFramePeriodNs);
  }
  print_against_floors();
}

// Returns 0 for a benchmark that has no figure; the callers test for more than 0 before they
// divide.
double RatioReporter::median(const std::string& name) const {
  auto found = median_ns_.find(name);
  return found == median_ns_.end() ? 0.0 : found->second;
}

// Falls back to the median when only aggregates were reported and no single repetition was seen.
double RatioReporter::fastest(const std::string& name) const {
  auto found = fastest_ns_.find(name);
  return found == fastest_ns_.end() ? median(name) : found->second;
}

void RatioReporter::print_against_floors() const {
  auto cv = [&](const char* name) {
    auto found = cv_percent_.find(name);
    return found == cv_percent_.end() ? 0.0 : found->second;
  };
  // The bound must store with the same widths as the form that the compiled frame uses here, or
  // the ratio would compare different work.
  const char* same_width_bound =
      draws_wide_form() ? "frame/store_bound_32" : "frame/store_bound_16";
  if (double compiled = median("frame/compiled"), bound = median(same_width_bound);
      compiled > 0 && bound > 0)
    std::printf(
        "\ncompiled frame (%s form) %.0f ns, %.2f x the store-only bound of the same widths "
        "(%.0f ns)\n",
        draws_wide_form() ? "wide" : "narrow", compiled, compiled / bound, bound);
  if (double narrow = median("frame/compiled_narrow"), bound = median("frame/store_bound_16");
      narrow > 0 && bound > 0)
    std::printf("compiled frame, narrow form %.0f ns, %.2f x its store-only bound (%.0f ns)\n",
                narrow, narrow / bound, bound);
  if (double compiled = median("frame/compiled"), memset_bound = median("frame/store_bound");
      compiled > 0 && memset_bound > 0)
    std::printf("compiled frame %.2f x memset's stores of the same bytes (%.0f ns)\n",
                compiled / memset_bound, memset_bound);
  double floor = median("step/floor");
  if (double run = median("headless/10000_steps"), start = median("headless/start_up");
      run > 0 && start > 0 && floor > 0) {
    // Taking the start-up away leaves the steps alone: with 10,000 steps, 130 ms less 30 ms is
    // 10,000 ns a step.
    double step = (run - start) / kHeadlessSteps;
    double fastest_step =
        (fastest("headless/10000_steps") - fastest("headless/start_up")) / kHeadlessSteps;
    // The spread printed is that of the whole run, start-up included, not of the difference.
    std::printf(
        "headless step %.0f ns (a run less its start-up, per step; spread %.1f%%), "
        "%.2f x its floor (%.0f ns); fastest repetitions: %.0f ns, %.2f x the fastest floor "
        "(%.0f ns)\n",
        step, cv("headless/10000_steps"), step / floor, floor, fastest_step,
        fastest_step / fastest("step/floor"), fastest("step/floor"));
  }
  if (double with = median("step/in_process"), without = median("step/in_process_without_stores");
      with > 0 && without > 0 && floor > 0)
    std::printf(
        "in this process: step %.0f ns, without the sprites' stores %.0f ns (%.2f x the floor); "
        "the stores %.0f ns\n",
        with, without, without / floor, with - without);
}

}  // namespace bench
