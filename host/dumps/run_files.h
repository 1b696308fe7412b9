#pragma once
// The options both hosts take: what a run reads and writes besides its settings.

#include <string>

#include "host/common/files/data_dir.h"
#include "host/dumps/end_dumps.h"

namespace host {

struct RunFiles {
  std::string directory = default_data_dir();  // the emulated DOS's current directory
  std::string load_state;                      // the snapshot to start from, or empty
  EndDumps dumps;                              // written when the program has ended
};

}  // namespace host
