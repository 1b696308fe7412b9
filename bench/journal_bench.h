#pragma once
// What the window's journal costs: journal/hour, an hour of a session at the frame rate as its
// journal writes it (a step's checkpoint with the machine's CRC every second, the recording's
// every 256 steps, a key pressed and released every second, each written to the file at once);
// its time a frame as the counter us_per_frame, the journal's size as MB_per_hour.

namespace bench {

void register_journal_benchmarks();

}  // namespace bench
