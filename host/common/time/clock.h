#pragma once
// The hosts' wall clock: monotonic, never set back. Pacing and ticks take its readings as
// arguments, so tests give them times of their own.

#include <chrono>

namespace host {

using Clock = std::chrono::steady_clock;

}  // namespace host
