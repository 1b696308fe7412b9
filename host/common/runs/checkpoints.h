#pragma once
// Checkpoints: a recording holds the CRC-32 of the whole machine (machine_image.h) every
// kCheckpointSteps steps, at the step's poll point after its undos and redos and before its
// input, and at its end; a replay compares each one it passes. The first that differs stops the
// replay there: the input went in as recorded, so the code did another thing with it.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include "pc/pc.h"
#include "src/frame/instance.h"

namespace host {

inline constexpr std::uint32_t kCheckpointSteps = 256;

// A replay that went another way: "the replay went another way at step N (...)".
struct ReplayDiverged : std::runtime_error {
  using std::runtime_error::runtime_error;
};
// The exit status of such a run.
inline constexpr int kReplayDivergedStatus = 4;

ReplayDiverged diverged_at(std::uint32_t step, std::uint32_t recorded, std::uint32_t here);

// At a run's end, with the machine as it ended: end_step is the step the run stands at, or the
// one after the last when the program has ended. The recording's checkpoint there must match,
// and a program that ended may leave none of the recording's after it. Throws ReplayDiverged.
void check_run_end(const std::map<std::uint32_t, std::uint32_t>& checkpoints,
                   std::uint32_t end_step, bool program_ended, const pc::Pc& pc,
                   const zorban::ProgramMemory& memory);

}  // namespace host
