#pragma once
// What a replay's checks cost: replay/checks, a recording of a walking session of
// kReplaySteps steps (P held for 200 steps, then O for 200, over and over) replayed with its
// checkpoints compared, less the same replay without them; its share of the replay's time in
// percent as the counter share_pct.

#include <cstdint>

namespace bench {

inline constexpr std::uint32_t kReplaySteps = 20000;

void register_replay_check_benchmarks();

}  // namespace bench
