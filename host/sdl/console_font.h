#pragma once
// The text screen's glyphs: a PSF1 console font of 256 characters, 8 pixels wide, in code page
// 437 order (console-data's default8x16), read plain or gzip-compressed.

#include <cstdint>
#include <string>
#include <vector>

namespace host::sdl {

struct ConsoleFont {
  int height = 0;
  std::vector<std::uint8_t> rows;  // 256 glyphs of `height` rows, bit 7 the leftmost pixel

  std::uint8_t row(std::uint8_t character, int y) const { return rows[character * height + y]; }
};

// Throws std::runtime_error naming the file and what is wrong with it.
ConsoleFont load_console_font(const std::string& path);

}  // namespace host::sdl
