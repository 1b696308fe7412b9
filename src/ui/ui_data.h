#pragma once
// The ui subsystem's part of the data segment.

#include "src/base/refs.h"
#include "src/ui/controls_data.h"
#include "src/ui/rectangl.h"

namespace zorban {

struct [[gnu::packed]] UiData {
  ControlsData controls;
  RectanglData rectangl;
};

// The bound instance's ui part.
UiData& ui_data();

}  // namespace zorban
