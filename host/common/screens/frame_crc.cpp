/*
 * Formats a step and the shown page's checksum as at most 37 characters, which fit the 48-byte
 * buffer.
 */
#include "host/common/screens/frame_crc.h"

#include <cstdio>

#include "host/common/files/crc32.h"

namespace host {

std::string frame_crc_line(std::uint32_t step, const pc::Pc& pc) {
  char line[48];
  std::snprintf(line, sizeof line, "zorban step %u crc32 %08x", unsigned(step),
                unsigned(crc32(pc.vga.shown_screen())));
  return line;
}

}  // namespace host
