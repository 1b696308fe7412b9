#pragma once
// The ui subsystem's part of the data segment.

#include "src/frame/refs.h"

namespace zorban {

struct [[gnu::packed]] UiData {};

}  // namespace zorban
