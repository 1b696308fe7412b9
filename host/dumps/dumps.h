#pragma once
// Pictures of the PC's displays at the end of a run (or every K steps), beside the PNG of
// the page on view (host/png/pictures.h):
//   screen_raw   the page on view as 64,000 palette indices, row by row
//   text_utf8    the text screen as 25 lines of 80 characters

#include <string>

#include "host/common/files/write_file.h"
#include "host/png/pictures.h"
#include "pc/pc.h"

namespace host {

std::string screen_raw(const pc::Pc& pc);
std::string text_utf8(const pc::Pc& pc);

}  // namespace host
