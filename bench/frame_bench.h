#pragma once
// The frame drawn by every form: captured once, each form checked against the program's own
// frame and placement by placement, then registered as frame/<form>, with the bounds
// frame/memcpy_bound (a copy of the frame's bytes) and frame/store_bound (stores of them).

namespace bench {

// Throws CheckFailed when a form does not draw the program's frame or a placement's sprite.
void register_frame_benchmarks();

}  // namespace bench
