#pragma once
// The display subsystem's part of the data segment.

#include "src/frame/refs.h"

namespace zorban {

struct [[gnu::packed]] DisplayData {};

}  // namespace zorban
