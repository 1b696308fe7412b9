#pragma once
// The frame drawn by every form: captured once, each form checked against the program's own
// frame, then registered as frame/<form>, with frame/memcpy_bound for the bandwidth bound.

namespace bench {

// Throws CheckFailed when a form does not draw the program's frame.
void register_frame_benchmarks();

}  // namespace bench
