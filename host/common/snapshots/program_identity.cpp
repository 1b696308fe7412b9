/*
 * Builds the identity string on first use and keeps it, taking the CRC over a freshly constructed
 * data segment followed by the routine count as two little-endian bytes.
 */
#include "host/common/snapshots/program_identity.h"

#include <memory>
#include <vector>

#include "host/common/files/crc32.h"
#include "src/base/routines.h"
#include "src/frame/data_segment.h"

namespace host {

namespace {

std::string make_identity() {
  auto fresh = std::make_unique<zorban::DataSegment>();
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(fresh.get());
  std::vector<std::uint8_t> meaning(bytes, bytes + sizeof(zorban::DataSegment));
  // Added separately, because a new routine can leave the segment's bytes as they were.
  auto routines = std::uint16_t(zorban::Routine::count);
  meaning.push_back(std::uint8_t(routines));
  meaning.push_back(std::uint8_t(routines >> 8));
  return std::string("zorban ") + ZORBAN_VERSION + " layout " + hex32(crc32(meaning));
}

}  // namespace

const std::string& program_identity() {
  static const std::string identity = make_identity();
  return identity;
}

}  // namespace host
