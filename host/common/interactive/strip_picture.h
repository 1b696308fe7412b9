#pragma once
// The status strip's lines as a picture in the console font, light on the dark of the window's
// surround, for a front end that draws it as pixels.

#include <cstdint>
#include <span>

#include "host/common/interactive/status_strip.h"
#include "host/common/screens/console_font.h"
#include "host/common/screens/layout.h"
#include "host/common/screens/pixel_format.h"

namespace host {

inline constexpr Rgb kStripPaper{0x18, 0x18, 0x18};
inline constexpr Rgb kStripInk{0xD0, 0xD0, 0xD0};

// kStripColumns glyphs by kStripLines lines of the font.
Size strip_picture_size(const ConsoleFont& font);

// `pixels` holds strip_picture_size(font), row by row, in `format`; each line's ink at its
// brightness, between the paper and kStripInk.
void paint_strip(const Strip& strip, const ConsoleFont& font, PixelFormat format,
                 std::span<std::uint32_t> pixels);

// How many lines, from the first, say something.
int strip_lines_used(const StripLines& lines);

}  // namespace host
