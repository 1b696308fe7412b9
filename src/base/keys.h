#pragma once
// The key table as the program reads it. Every wait for a key's release goes through here:
// each pass is a poll point, so the keyboard handler can clear the entry while the program
// waits.

#include "src/base/word.h"

namespace zorban {

// Whether the key's entry in key_table is set (bit 7 of the code is ignored).
bool test_key(u8 scan_code);
void wait_key_release(u8 scan_code);

}  // namespace zorban
