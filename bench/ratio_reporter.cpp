#include "bench/ratio_reporter.h"

#include <cstdio>

#include "bench/headless_bench.h"

namespace bench {

namespace {

constexpr double kFramePeriodNs = 1e9 / 70;

}  // namespace

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
  ConsoleReporter::ReportRuns(runs);
  for (const Run& run : runs) {
    if (run.aggregate_name == "cv")
      cv_percent_[run.run_name.function_name] = 100 * run.real_accumulated_time;
    bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
    if (!single && run.aggregate_name != "median") continue;
    median_ns_[run.run_name.function_name] =
        run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
  }
}

void RatioReporter::Finalize() {
  ConsoleReporter::Finalize();
  auto compiled = median_ns_.find("frame/compiled");
  std::printf("\n%-32s %10s %8s %10s %11s\n", "median of the repetitions", "ns", "cv", "x compiled",
              "% of 70 Hz");
  for (const auto& [name, ns] : median_ns_) {
    auto cv = cv_percent_.find(name);
    std::printf("%-32s %10.0f", name.c_str(), ns);
    if (cv != cv_percent_.end())
      std::printf(" %7.1f%%", cv->second);
    else
      std::printf(" %8s", "");
    if (name.starts_with("frame/") && compiled != median_ns_.end())
      std::printf(" %10.2f", ns / compiled->second);
    else
      std::printf(" %10s", "");
    std::printf(" %11.3f%%\n", 100 * ns / kFramePeriodNs);
  }
  print_against_floors();
}

void RatioReporter::print_against_floors() const {
  auto median = [&](const char* name) {
    auto found = median_ns_.find(name);
    return found == median_ns_.end() ? 0.0 : found->second;
  };
  auto cv = [&](const char* name) {
    auto found = cv_percent_.find(name);
    return found == cv_percent_.end() ? 0.0 : found->second;
  };
  if (double compiled = median("frame/compiled"), bound = median("frame/store_bound");
      compiled > 0 && bound > 0)
    std::printf("\ncompiled frame %.0f ns, %.2f x the store-only bound (%.0f ns)\n", compiled,
                compiled / bound, bound);
  double run = median("headless/10000_steps"), start = median("headless/start_up");
  if (double floor = median("step/floor"); run > 0 && start > 0 && floor > 0) {
    double step = (run - start) / kHeadlessSteps;
    std::printf(
        "headless step %.0f ns (a run less its start-up, per step; spread %.1f%%), "
        "%.2f x its floor (%.0f ns)\n",
        step, cv("headless/10000_steps"), step / floor, floor);
  }
}

}  // namespace bench
