#include "bench/ratio_reporter.h"

#include <cstdio>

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
}

}  // namespace bench
