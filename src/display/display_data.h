#pragma once
// The display subsystem's part of the data segment.

#include "src/display/pcx.h"
#include "src/display/video.h"
#include "src/frame/refs.h"

namespace zorban {

struct [[gnu::packed]] DisplayData {
  VideoData video;
  PcxData pcx;
};

}  // namespace zorban
