#pragma once
// The monochrome text screen drawn as a monitor of one phosphor colour: 80 x 25 cells of the
// console font's glyphs. Attributes as the monochrome adapter reads them: bit 3 bright,
// 70h (foreground bits 0, background bits 7) reverse, 00h nothing shown; blink is not drawn.

#include <array>
#include <cstdint>
#include <span>

#include "host/common/screens/console_font.h"
#include "host/common/screens/layout.h"
#include "host/common/screens/pixel_format.h"
#include "pc/text_memory.h"

namespace host {

enum class Phosphor { green, amber, white };
// The phosphor of the window's text screen unless it is told another.
inline constexpr Phosphor kDefaultPhosphor = Phosphor::green;

// The picture's size for a font: 8 pixels by the font's height a cell.
Size text_screen_size(const ConsoleFont& font);

// `pixels` holds text_screen_size(font), row by row, in `format`.
void paint_text_screen(const pc::TextMemory& text, const ConsoleFont& font, Phosphor phosphor,
                       PixelFormat format, std::span<std::uint32_t> pixels);

// The same picture as indices of the phosphor's tones: 0 the dark tube, 1 normal, 2 bright.
inline constexpr int kTones = 3;
std::array<Rgb, kTones> phosphor_tones(Phosphor phosphor);
void paint_text_tones(const pc::TextMemory& text, const ConsoleFont& font,
                      std::span<std::uint8_t> tones);

}  // namespace host
