#pragma once
// The one warning the hosts give about the panel picture after start-up; the program itself
// reports nothing and runs on. It says why a picture did not load (no such file, not a regular
// file, unreadable, too short, a failed read), and warns of a picture that loaded but whose
// header is not 320 x 200 at 8 bits in one plane: it is decoded as one all the same, garbled.

#include <optional>
#include <string>

#include "src/frame/data_segment.h"

namespace host {

// After start-up: the warning naming the picture, the DOS directory and what is wrong, or none.
std::optional<std::string> panel_warning(const zorban::DataSegment& ds,
                                         const std::string& dos_directory);

}  // namespace host
