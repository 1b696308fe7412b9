/*
 * Loads a PSF1 font through zlib, whose gzread passes a file that is not gzip through unchanged,
 * so plain and compressed fonts share one path. The header is checked before the glyphs are sized
 * and read. A failure leaves as an exception that names the font's path, and GzFile closes the
 * file on the way out.
 */
#include "host/sdl/console_font.h"

#include <zlib.h>

#include <stdexcept>

namespace host::sdl {

namespace {

constexpr std::uint8_t kMagic0 = 0x36;
constexpr std::uint8_t kMagic1 = 0x04;
constexpr std::uint8_t kMode512 = 0x01;
constexpr int kHeaderBytes = 4;

class GzFile {
 public:
  explicit GzFile(const std::string& path) : file_(gzopen(path.c_str(), "rb")) {}
  ~GzFile() {
    if (file_) gzclose(file_);
  }
  // A copy would close the same handle twice.
  GzFile(const GzFile&) = delete;
  GzFile& operator=(const GzFile&) = delete;

  bool is_open() const { return file_ != nullptr; }
  // Reads up to `size` bytes; fewer at the end of the file, -1 on a damaged one.
  int read(std::uint8_t* data, unsigned size) { return gzread(file_, data, size); }

 private:
  gzFile file_;
};

}  // namespace

ConsoleFont load_console_font(const std::string& path) {
  auto fail = [&](const std::string& what) {
    return std::runtime_error("console font " + path + ": " + what);
  };
  GzFile file(path);
  if (!file.is_open()) throw fail("cannot be opened");
  std::uint8_t header[kHeaderBytes];
  if (file.read(header, kHeaderBytes) != kHeaderBytes) throw fail("too short");
  if (header[0] != kMagic0 || header[1] != kMagic1) throw fail("not a PSF1 font");
  if (header[2] & kMode512) throw fail("has 512 glyphs, not the 256 of code page 437");
  ConsoleFont font;
  font.height = header[3];
  if (font.height == 0) throw fail("has glyphs 0 rows high");
  // One byte holds a row of 8 pixels, so a height of 16 needs 4096 bytes.
  font.rows.resize(256u * font.height);
  // Catches both a short count and the -1 of a damaged file.
  if (file.read(font.rows.data(), unsigned(font.rows.size())) != int(font.rows.size())) {
    throw fail("ends inside its glyphs");
  }
  return font;
}

}  // namespace host::sdl
