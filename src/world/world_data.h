#pragma once
// The world subsystem's part of the data segment.

#include "src/frame/refs.h"

namespace zorban {

struct [[gnu::packed]] WorldData {};

}  // namespace zorban
