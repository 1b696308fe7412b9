#pragma once
// Waiting on the key table. Every wait for a key's release goes through here: each pass is a
// poll point, so the keyboard handler can clear the entry while the program waits.

#include "src/frame/word.h"

namespace zorban {

void wait_key_release(u8 scan_code);

}  // namespace zorban
