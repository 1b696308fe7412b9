#pragma once
// Loads of the largest forged snapshot files, each from a file of its own, from the read to the
// refusal or to the end of the trial load: snapshot/ticks_at_the_frame_step (every tick at the
// frame step, the step 87.4 M steps on), snapshot/ticks_64_apart (ticks as far apart as a host
// gives them, to the end of a 16 MB file), snapshot/leaving_the_key_wait (Enter let go, then
// ticks 64 apart for the longest key wait), and the longest replays a load takes:
// snapshot/longest_key_wait (ticks 64 apart for 2^22 steps) and snapshot/tick_every_step (a
// headless key wait that fills the file). Each reports the file's size as a counter.

namespace bench {

void register_snapshot_benchmarks();

}  // namespace bench
