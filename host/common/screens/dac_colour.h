#pragma once
// The colour table's 6-bit components as 8-bit channel values: the one conversion every
// host view uses (window and PNG dumps alike).

#include <cstdint>

namespace host {

constexpr std::uint8_t dac_to_8bit(std::uint8_t component6) {
  return std::uint8_t((unsigned(component6 & 0x3F) * 255 + 31) / 63);
}

}  // namespace host
