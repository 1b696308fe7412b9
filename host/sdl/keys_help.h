#pragma once
// The keys of both modes and the window's own keys, as --help ends with them.

#include <string>

namespace host::sdl {

std::string keys_help();

}  // namespace host::sdl
