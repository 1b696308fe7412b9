#pragma once
// The display subsystem's part of the data segment.

#include "src/base/refs.h"
#include "src/display/pcx.h"
#include "src/display/video.h"

namespace zorban {

struct [[gnu::packed]] DisplayData {
  VideoData video;
  PcxData pcx;
};

// The bound instance's display part.
DisplayData& display_data();

}  // namespace zorban
