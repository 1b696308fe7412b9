#pragma once
// CRC-32 with zlib's polynomial (reflected 04C11DB7h, initial and final value FFFFFFFFh).

#include <cstdint>
#include <span>

namespace host {

std::uint32_t crc32(std::span<const std::uint8_t> bytes);

}  // namespace host
