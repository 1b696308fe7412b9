# Writes a gzip-compressed console font into a C++ unit as the bytes of its uncompressed file,
# so the program carries its glyphs and needs neither the font nor zlib when it runs.
# Usage: cmake -DFONT=font.psf.gz -DOUTPUT=console_font_file.cpp -P embed_font.cmake
execute_process(COMMAND gzip -dc ${FONT} OUTPUT_FILE ${OUTPUT}.psf RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot decompress the console font ${FONT}")
endif()
file(READ ${OUTPUT}.psf hex HEX)
file(REMOVE ${OUTPUT}.psf)
string(REGEX REPLACE "(................................)" "\\1\n" hex "${hex}")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUTPUT}.new "// Generated from ${FONT} by tools/font/embed_font.cmake.
#include \"host/common/screens/console_font_file.h\"

namespace host {

namespace {
constexpr std::uint8_t kFile[] = {
${bytes}
};
}  // namespace

std::span<const std::uint8_t> console_font_file() {
  return kFile;
}

}  // namespace host
")
file(RENAME ${OUTPUT}.new ${OUTPUT})
