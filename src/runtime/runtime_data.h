#pragma once
// The runtime subsystem's part of the data segment.

#include "src/frame/refs.h"

namespace zorban {

struct [[gnu::packed]] RuntimeData {};

}  // namespace zorban
