#pragma once
// Going back in the window: rewind/frame, the frame a rewind or a scrub shows, made again from
// the history in a spare PC (step_view.h), over the last ten seconds of a session of two
// minutes of walking, one frame back at a time from its end, with the longest as a counter.

namespace bench {

void register_step_view_benchmarks();

}  // namespace bench
