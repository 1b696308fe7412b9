#include "host/common/files/crc32.h"

#include <cstdio>

#ifdef __EMSCRIPTEN__
#include <array>
#else
#include <libdeflate.h>
#endif

namespace host {

#ifdef __EMSCRIPTEN__

namespace {

constexpr std::uint32_t kPolynomial = 0xEDB88320;  // 04C11DB7h bit-reversed

// Each entry is its index after eight shift steps: 128 reaches 1 after seven, and the eighth makes
// it EDB88320h.
constexpr std::array<std::uint32_t, 256> make_table() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? kPolynomial ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kTable = make_table();

}  // namespace

// The page's build has no libdeflate: a byte at a time through the table.
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  std::uint32_t c = crc ^ 0xFFFFFFFF;
  for (std::uint8_t b : bytes) c = kTable[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFF;
}

#else

// libdeflate's folds 16 bytes a step with carry-less multiplies where the processor has them:
// a machine's checkpoint (386 KB) in about 30 us instead of 1 ms.
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
  return libdeflate_crc32(crc, bytes.data(), bytes.size());
}

#endif

std::string hex32(std::uint32_t crc) {
  // Eight digits and the terminating null.
  char text[9];
  std::snprintf(text, sizeof text, "%08X", unsigned(crc));
  return text;
}

}  // namespace host
