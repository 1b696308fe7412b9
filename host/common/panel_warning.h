#pragma once
// The one warning the hosts give when start-up could not load the panel picture (missing,
// unreadable or cut short); the program itself reports nothing and runs on.

#include <optional>
#include <string>

#include "src/frame/data_segment.h"

namespace host {

// After start-up: the warning naming the picture and the DOS directory, or none when the
// picture loaded.
std::optional<std::string> panel_warning(const zorban::DataSegment& ds,
                                         const std::string& dos_directory);

}  // namespace host
