#pragma once
// Clips as zorban-headless makes them, pinned to two processors: 5 s of the hero walking
// (350 frames at 70.086 a second) at the default size, 1600 x 1200, as H.264 and as VP9
// (clip/mp4, clip/webm), with the clip's seconds per second taken as the counter
// `real_time_factor` (above 1: faster than real time).

namespace bench {

void register_clip_benchmarks();

}  // namespace bench
