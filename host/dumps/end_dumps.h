#pragma once
// The dumps every host writes when asked at the end of a run, the same in the window as
// headless, so a window session and its headless replay can be compared file by file.

#include <cstdint>
#include <string>

#include "pc/pc.h"
#include "src/frame/instance.h"

namespace host {

struct EndDumps {
  std::string png;    // the page on view as PNG
  std::string raw;    // the page on view as 64,000 bytes
  std::string text;   // the text screen as UTF-8
  std::string state;  // the state as JSON
};

// Before a run: throws DumpError when a dump's file can plainly not be written.
void check_end_dumps(const EndDumps& dumps);
// Writes each dump that has a file name; throws DumpError naming the file that could not be
// written.
void write_end_dumps(const EndDumps& dumps, pc::Pc& pc, zorban::ProgramMemory& memory,
                     std::uint32_t step);

}  // namespace host
