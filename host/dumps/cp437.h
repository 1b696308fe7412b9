#pragma once
// Code page 437, the text adapter's character set, as UTF-8.

#include <cstdint>
#include <string>

namespace host {

// Appends the UTF-8 form of one text-screen character; character 0 becomes a space.
void append_cp437_as_utf8(std::string& out, std::uint8_t character);

}  // namespace host
