#pragma once
// The page's keyboard: the page names a key by its KeyboardEvent.code, which the hosts' one
// key table turns into the same row, and so the same bytes, as the window's physical key. The
// page takes only the keys the program reads and leaves every other key to the browser (F11,
// the browser's own shortcuts).

#include <string>

#include "host/common/key_table.h"

namespace host::web {

// Whether the program reads the key: its key-table entry is one the program polls, or it types
// a character the edit fields take (20h to 7Fh, with either Shift).
bool program_reads(const PhysicalKey& key);

// The codes of the keys the program reads, space-separated: the page takes them, and keeps
// them from the browser, while the game has focus.
std::string page_key_codes();

}  // namespace host::web
