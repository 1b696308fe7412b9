#pragma once
// The page's keyboard: the page names a key by its KeyboardEvent.code, which the hosts' one
// key table turns into the same row, and so the same bytes, as the window's physical key. The
// page keeps only the keys the program reads from the browser; every other key still reaches
// the PC but does what the browser makes of it too (F11, the browser's own shortcuts).

#include <string>

#include "host/common/input/key_table.h"
#include "host/common/interactive/host_keys.h"

namespace host::web {

// Whether the program reads the key: its key-table entry is one the program polls, or it types
// a character the edit fields take (20h to 7Fh, with either Shift).
bool program_reads(const PhysicalKey& key);

// The codes of every key the PC keyboard has, space-separated: the page gives them to the PC
// while the game has focus, as the window does.
std::string page_key_codes();
// The codes of the keys the program reads: the page keeps only these from the browser.
std::string read_key_codes();

// The characters the program reads as typed, each with the key that types it, for the page's
// soft keyboard: "97:KeyA:0 65:KeyA:1 ...", the character's code, the key's code and whether
// Shift is held, space-separated; a character two keys type is given by the first.
std::string typed_key_codes();

// The host's keys (host_keys.h) as the page names them, space-separated: the code after
// "Ctrl+" or "Alt+" for a key with a modifier ("Ctrl+KeyP", "Pause"). The page keeps them from
// the browser too.
std::string page_host_keys();

}  // namespace host::web
