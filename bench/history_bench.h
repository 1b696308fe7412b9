#pragma once
// The session's history: history/keeping, what keeping it costs a frame (a walking session of
// kHeadlessSteps steps with the history less the same without it), and history/undo, the
// longest undo of a ten-minute walking session undone press by press to its start, each undo
// timed from the run's end to the step's return (a fresh start and the replay from the nearest
// keyframe), with the median and the machine bytes the history holds as counters.

namespace bench {

void register_history_benchmarks();

}  // namespace bench
