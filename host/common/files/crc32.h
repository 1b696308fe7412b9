#pragma once
// CRC-32 with zlib's polynomial (reflected 04C11DB7h, initial and final value FFFFFFFFh).

#include <cstdint>
#include <span>
#include <string>

namespace host {

// `crc` is the CRC of the bytes before these, so a CRC can be taken piece by piece.
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

// A CRC as it is shown: eight upper-case hex digits.
std::string hex32(std::uint32_t crc);

}  // namespace host
