#pragma once

#include <string>
#include <string_view>

namespace host {

// A user's base folder after the XDG rule: the variable's value when it holds an absolute
// path, else `home`/`fallback` (".local/share", ".config"...), else empty when there is no
// home either.
std::string user_folder(const char* xdg_value, const char* home, std::string_view fallback);

}  // namespace host
