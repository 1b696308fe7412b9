#pragma once
// The picture of a kept session's last frame, in a file beside its journal: a line naming it,
// "zorban thumbnail 160x100", then kThumbnail pixels row by row, four bytes each (red, green,
// blue, alpha). Replaced whole each time it is kept, so it is never half-written.

#include <cstdint>
#include <string>
#include <vector>

#include "host/common/screens/pixel_format.h"

namespace host {

// `rgba` holds kThumbnail pixels in kRgbaBytes; throws DumpError (write_file.h), also when
// something other than a regular file has the name.
void write_thumbnail_file(const std::string& path, const std::vector<std::uint32_t>& rgba);

// The picture in `format`; empty when the file is missing or is not such a picture.
std::vector<std::uint32_t> read_thumbnail_file(const std::string& path, PixelFormat format);

}  // namespace host
