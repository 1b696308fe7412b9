#pragma once
// Pictures of the PC's displays at the end of a run (or every K steps):
//   screen_png   the page on view, 320 x 200, through the colour table
//   screen_raw   the page on view as 64,000 palette indices, row by row
//   text_utf8    the text screen as 25 lines of 80 characters
// write_file replaces a regular file whole: it writes a new file of a unique name next to
// it, then renames that over it. What is not a regular file (a FIFO, a device, a symlink) is
// written through, never renamed over. The name "-" is standard output.

#include <stdexcept>
#include <string>

#include "pc/pc.h"

namespace host {

std::string screen_png(const pc::Pc& pc);
std::string screen_raw(const pc::Pc& pc);
std::string text_utf8(const pc::Pc& pc);

struct DumpError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kStandardOutput = "-";

// Throws DumpError naming the file and the system's reason when it cannot be written.
void write_file(const std::string& path, const std::string& bytes);
// Before a run: throws DumpError when the path can plainly not be written (no name, a folder,
// a missing or read-only folder), so that a bad path costs no run.
void check_output_path(const std::string& path);

}  // namespace host
