#pragma once
// The panel picture's whole path for the fuzz targets, from the file's bytes through the
// emulated DOS's file functions: ReadPCX decodes the input, given from memory as panel.pcx,
// into a segment of exactly 64,000 bytes. ASan guards the byte after that segment; the palette
// and every other byte of the data segment are guarded by comparison with a snapshot. The
// outcome is checked against a plain decoding of the input at once, which has no read buffer
// to get wrong; after a read fault, against the plain decoding of the bytes before it.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace fuzz {

// Aborts on a finding. With fault_read, that read of the file (0 is the header's) fails.
void check_panel(const std::uint8_t* file, std::size_t size,
                 std::optional<std::uint16_t> fault_read);

}  // namespace fuzz
