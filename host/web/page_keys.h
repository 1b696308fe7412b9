#pragma once
// The page's keyboard: the page names a key by its KeyboardEvent.code, which the hosts' one
// key table turns into the same row, and so the same bytes, as the window's physical key.

#include <string>

#include "host/common/input/key_table.h"
#include "host/common/interactive/host_keys.h"

namespace host::web {

// The codes of every key the PC keyboard has, space-separated: the page keeps them from the
// browser while the game has focus.
std::string page_key_codes();

// The host's keys (host_keys.h) as the page names them, space-separated: the code after
// "Ctrl+" or "Alt+" for a key with a modifier ("Ctrl+KeyP", "Pause"). The page keeps them from
// the browser too.
std::string page_host_keys();

}  // namespace host::web
