/*
 * Copies the PC's displays into strings, the screen byte for byte and the text converted to UTF-8.
 */
#include "host/dumps/dumps.h"

#include "host/dumps/cp437.h"

namespace host {

std::string screen_raw(const pc::Pc& pc) {
  auto screen = pc.vga.shown_screen();
  // The size is passed because palette index 0 is a valid byte and must not end the string.
  return std::string(reinterpret_cast<const char*>(screen.data()), screen.size());
}

std::string text_utf8(const pc::Pc& pc) {
  std::string out;
  for (int row = 0; row < pc::TextMemory::kRows; ++row) {
    for (int column = 0; column < pc::TextMemory::kColumns; ++column) {
      append_cp437_as_utf8(out, pc.text.character(column, row));
    }
    out += '\n';
  }
  return out;
}

}  // namespace host
