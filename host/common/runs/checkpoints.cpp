/*
 * Compares a replay's machine with the recording where the run ends, and builds the exception that
 * every mismatch throws. The recorded checkpoints are sorted by step, so one lookup finds both the
 * one at the end step and any that lie past it.
 */
#include "host/common/runs/checkpoints.h"

#include "host/common/files/crc32.h"
#include "host/common/snapshots/machine_image.h"

namespace host {

ReplayDiverged diverged_at(std::uint32_t step, std::uint32_t recorded, std::uint32_t here) {
  return ReplayDiverged("the replay went another way at step " + std::to_string(step) +
                        " (recorded CRC " + hex32(recorded) + ", here " + hex32(here) + ")");
}

void check_run_end(const std::map<std::uint32_t, std::uint32_t>& checkpoints,
                   std::uint32_t end_step, bool program_ended, const pc::Pc& pc,
                   const zorban::ProgramMemory& memory) {
  // The first checkpoint at or after the end. With checkpoints at 256 and 512, a run standing at
  // 300 finds 512: it passes if it was merely stopped, but throws if the program ended, naming
  // step 299 as its last.
  auto at_end = checkpoints.lower_bound(end_step);
  if (at_end == checkpoints.end()) return;
  if (at_end->first == end_step) {
    std::uint32_t here = machine_crc(pc, memory);
    if (here != at_end->second) throw diverged_at(end_step, at_end->second, here);
    ++at_end;
  }
  if (program_ended && at_end != checkpoints.end()) {
    throw ReplayDiverged("the replay went another way at step " + std::to_string(end_step - 1) +
                         " (the program ended there, and the recording goes on to step " +
                         std::to_string(checkpoints.rbegin()->first) + ")");
  }
}

}  // namespace host
