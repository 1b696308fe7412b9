#pragma once
// The world subsystem's part of the data segment.

#include "src/frame/refs.h"
#include "src/world/track.h"

namespace zorban {

struct [[gnu::packed]] WorldData {
  TrackData tracks;
};

}  // namespace zorban
