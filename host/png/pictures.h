#pragma once
// The PC's displays as PNG files:
//   screen_png   the page on view, 320 x 200, through the colour table
//   text_png     the text screen as the window paints it, in one phosphor colour

#include <string>

#include "host/common/screens/console_font.h"
#include "host/common/screens/text_screen.h"
#include "pc/pc.h"

namespace host {

std::string screen_png(const pc::Pc& pc);
std::string text_png(const pc::Pc& pc, const ConsoleFont& font, Phosphor phosphor);

}  // namespace host
