#pragma once
// The assets subsystem's part of the data segment.

#include "src/frame/refs.h"

namespace zorban {

struct [[gnu::packed]] AssetsData {};

}  // namespace zorban
