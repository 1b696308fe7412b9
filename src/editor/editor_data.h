#pragma once
// The editor subsystem's part of the data segment.

#include "src/frame/refs.h"

namespace zorban {

struct [[gnu::packed]] EditorData {};

}  // namespace zorban
