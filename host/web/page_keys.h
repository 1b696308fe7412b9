#pragma once
// The page's keyboard: the page names a key by its KeyboardEvent.code, which the hosts' one
// key table turns into the same row, and so the same bytes, as the window's physical key.

#include <string>

#include "host/common/input/key_table.h"

namespace host::web {

// The codes of every key the PC keyboard has, space-separated: the page keeps them from the
// browser while the game has focus.
std::string page_key_codes();

}  // namespace host::web
