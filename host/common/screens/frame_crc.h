#pragma once
// The line by which hosts are compared: "zorban step N crc32 XXXXXXXX", the CRC-32 (zlib's
// polynomial, reflected, 8 lowercase hex digits) of the page on view as the 64,000 palette
// indices a raw dump writes.

#include <cstdint>
#include <string>

#include "pc/pc.h"

namespace host {

std::string frame_crc_line(std::uint32_t step, const pc::Pc& pc);

}  // namespace host
