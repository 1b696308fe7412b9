#pragma once
// The state dump: program variables as a JSON object, keys in a fixed order. Each key is one
// small function of the run's state, listed in one table.

#include <cstdint>

#include <nlohmann/json.hpp>

#include "pc/pc.h"
#include "src/frame/data_segment.h"

namespace host {

struct RunState {
  std::uint32_t step;
  const pc::Pc& pc;
  const zorban::DataSegment& ds;
};

// Reads the program's records through their references, so the program instance must be
// bound.
nlohmann::ordered_json state_json(const RunState& state);

}  // namespace host
