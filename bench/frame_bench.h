#pragma once
// The frame drawn by every form: captured once, each form checked against the program's own
// frame and placement by placement, then registered as frame/<form> (frame/compiled the form
// the program draws with, frame/compiled_narrow the baseline one), with the bounds
// frame/memcpy_bound (a copy of the frame's bytes), frame/store_bound (memset's stores of
// them), and frame/store_bound_16 and, where the program draws the wide form,
// frame/store_bound_32 (stores of them as wide as the compiled forms' widest).

namespace bench {

// Whether the program draws with the form of 256-bit stores on this processor.
bool draws_wide_form();

// Throws CheckFailed when a form does not draw the program's frame or a placement's sprite.
void register_frame_benchmarks();

}  // namespace bench
