#pragma once
// The session's history: history/keeping, what keeping it costs a step (the processor time of a
// whole zorban-headless run of ten minutes of walking and editing with the history less the same
// run without it, one pair a repetition); history/keyframe, what the frame that takes a
// keyframe costs (the machine captured and kept); history/undo, the longest undo of an hour of that
// session undone press by press to its start, each undo timed from the run's end to the step's
// return (a fresh start and the replay from the nearest keyframe), with the median, the bytes the
// history holds and its keyframes as counters; history/pairs, a press then an undo and a redo on
// every step, 2,000 pairs against 6,000.

namespace bench {

void register_history_benchmarks();

}  // namespace bench
