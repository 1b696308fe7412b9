/*
 * Encodes the PC's two displays as PNG files held in strings, using libpng. Both are first
 * flattened to packed RGB rows without padding, the one layout rgb_png takes. The game screen gets
 * its colours from the DAC entries, while the text screen is painted into 32-bit pixels whose top
 * byte is dropped.
 */
#include "host/png/pictures.h"

#include <png.h>

#include <stdexcept>
#include <vector>

#include "host/common/screens/dac_colour.h"

namespace host {

namespace {

// The write callback for libpng, which hands over the file in pieces; the I/O pointer is the
// string given to png_set_write_fn.
void append_png_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

// An RGB picture, 3 bytes a pixel row by row, as a PNG file's bytes.
std::string rgb_png(int width, int height, const std::vector<std::uint8_t>& rgb) {
  std::vector<png_bytep> rows(height);
  for (int y = 0; y < height; ++y) {
    // Row y starts at byte y * width * 3, so row 2 of a 320-pixel picture starts at 1920. The cast
    // is there because libpng's row pointers are not const, though writing only reads the rows.
    rows[y] = const_cast<png_bytep>(rgb.data()) + std::size_t(y) * width * 3;
  }
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A libpng error jumps back here and makes setjmp return nonzero, so the encoder is freed and
  // the failure leaves as an exception.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("PNG encoding failed");
  }
  png_set_write_fn(png, &out, append_png_bytes, nullptr);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace

std::string screen_png(const pc::Pc& pc) {
  constexpr int kWidth = 320;
  constexpr int kHeight = 200;
  std::vector<std::uint8_t> rgb(kWidth * kHeight * 3);
  const auto& colours = pc.dac.entries();
  auto screen = pc.vga.shown_screen();
  for (int i = 0; i < kWidth * kHeight; ++i) {
    const pc::Dac::Entry& e = colours[screen[i]];
    rgb[i * 3 + 0] = dac_to_8bit(e.red);
    rgb[i * 3 + 1] = dac_to_8bit(e.green);
    rgb[i * 3 + 2] = dac_to_8bit(e.blue);
  }
  return rgb_png(kWidth, kHeight, rgb);
}

std::string text_png(const pc::Pc& pc, const ConsoleFont& font, Phosphor phosphor) {
  Size size = text_screen_size(font);
  std::vector<std::uint32_t> pixels(std::size_t(size.w) * size.h);
  paint_text_screen(pc.text, font, phosphor, kRgbaBytes, pixels);
  std::vector<std::uint8_t> rgb(pixels.size() * 3);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // Red is the lowest byte: a pixel of 0xFF332211 gives 0x11, 0x22, 0x33.
    rgb[i * 3 + 0] = std::uint8_t(pixels[i]);
    rgb[i * 3 + 1] = std::uint8_t(pixels[i] >> 8);
    rgb[i * 3 + 2] = std::uint8_t(pixels[i] >> 16);
  }
  return rgb_png(size.w, size.h, rgb);
}

}  // namespace host
