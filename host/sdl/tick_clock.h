#pragma once
// The system timer's tick from wall-clock time: the interval timer's 1,193,181.67 Hz input
// (3,579,545 / 3) divided by 65,536, about 18.2 ticks a second.

#include <chrono>
#include <cstdint>

namespace host::sdl {

// Ticks that have fallen due in `elapsed` since the timer started.
std::int64_t ticks_in(std::chrono::microseconds elapsed);

}  // namespace host::sdl
