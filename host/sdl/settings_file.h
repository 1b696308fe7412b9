#pragma once
// The user's settings file: one `setting = value` a line (the value may be in double quotes),
// `#` starts a comment line, blank lines are skipped. Each setting may appear once. A file
// that is not a regular file or is larger than 64 KB is refused whole.

#include <set>
#include <string>
#include <vector>

#include "host/sdl/window_options.h"

namespace host::sdl {

inline constexpr std::size_t kSettingsFileLimitBytes = 64 * 1024;

// Takes the file's settings into `options`, except those in `given` (set on the command
// line), which are checked but keep their values. A missing file is no problem unless
// `required` (the user named it). Returns the problems, each naming the file and line; the
// options are left as they were when there is any.
std::vector<std::string> read_settings_file(const std::string& path, bool required,
                                            const std::set<std::string>& given,
                                            WindowOptions& options);

}  // namespace host::sdl
