#pragma once
// The dialog subsystem's part of the data segment.

#include "src/frame/refs.h"

namespace zorban {

struct [[gnu::packed]] DialogData {};

}  // namespace zorban
