#pragma once
// The headless game as tests and tools run it, zorban-headless in a process of its own:
// headless/start_up (to the first frame and out), headless/10000_steps, and step/floor, the bound
// of one play step: the bytes an average frame's sprites write plus the play window's copy, as one
// memcpy. And the step run inside the benchmark through its recording table, with and without the
// sprites' stores (step/in_process, step/in_process_without_stores): what the rest of the step
// costs.

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

inline constexpr std::uint32_t kHeadlessSteps = 10000;

void register_headless_benchmarks();

}  // namespace bench
