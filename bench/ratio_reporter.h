#pragma once
// The console report (the aggregates of repeated benchmarks) followed by the summary: each
// figure's median and fastest repetition, each frame form's median as a ratio to the compiled
// form, and each presentation step as a share of a 70 Hz frame period; with the repetitions'
// coefficient of variation as the figure's spread; then the compiled frame against the store-only
// bound, the headless step against its floor, and the step without its sprites' stores.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace bench {

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  // The compiled frame against the store-only bound, the headless step against its floor.
  void print_against_floors() const;
  double median(const std::string& name) const;
  // The fastest repetition: on a shared machine, the one least slowed by its neighbours.
  double fastest(const std::string& name) const;

  std::map<std::string, double> median_ns_;
  std::map<std::string, double> fastest_ns_;
  std::map<std::string, double> cv_percent_;
};

}  // namespace bench
