#pragma once
// The console font's file as the build found it, uncompressed (the unit is generated).

#include <cstdint>
#include <span>

namespace host {

inline constexpr const char* kConsoleFontName = "default8x16.psf";

std::span<const std::uint8_t> console_font_file();

}  // namespace host
