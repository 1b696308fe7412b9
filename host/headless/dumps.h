#pragma once
// Pictures of the PC's displays at the end of a run (or every K steps):
//   screen_png   the page on view, 320 x 200, through the colour table
//   screen_raw   the page on view as 64,000 palette indices, row by row
//   text_utf8    the text screen as 25 lines of 80 characters
// write_file replaces a file whole: it writes a temporary next to it, then renames it.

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

// Throws DumpError naming the file when it cannot be written.
void write_file(const std::string& path, const std::string& bytes);

}  // namespace host
