/*
 * Reads an indexed-colour PNG through libpng into one byte a pixel plus its palette. libpng
 * reports errors by a jump: on_png_error stores the message and jumps back to the setjmp in
 * read_indexed_png, which frees the libpng structures and only then throws. Other kinds of PNG are
 * refused before any pixel is read.
 */
#include "tools/spritec/indexed_png.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>

namespace spritec {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

[[noreturn]] void fail(const std::filesystem::path& path, const std::string& what) {
  throw std::runtime_error(path.string() + ": " + what);
}

void on_png_error(png_structp png, png_const_charp message) {
  auto* text = static_cast<std::string*>(png_get_error_ptr(png));
  *text = message;
  // libpng does not allow its error handler to return.
  std::longjmp(png_jmpbuf(png), 1);
}

void on_png_warning(png_structp, png_const_charp) {}

// Runs under the caller's setjmp: creates no object that needs destroying.
void read_pixels(png_structp png, png_infop info, IndexedImage& image) {
  // Spreads 1-, 2- and 4-bit indices to a byte each, so a row fills exactly width bytes.
  png_set_packing(png);
  int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  image.width = int(png_get_image_width(png, info));
  image.height = int(png_get_image_height(png, info));
  image.pixels.resize(std::size_t(image.width) * image.height);
  // An interlaced image takes several passes, each adding pixels to the same rows, so every pass
  // must get the same buffer.
  for (int pass = 0; pass < passes; ++pass)
    for (int y = 0; y < image.height; ++y)
      png_read_row(png, &image.pixels[std::size_t(y) * image.width], nullptr);
  png_read_end(png, nullptr);
  png_colorp entries = nullptr;
  int count = 0;
  png_get_PLTE(png, info, &entries, &count);
  // The entries belong to libpng and go when the read structure is destroyed, so they are copied.
  image.palette.resize(count);
  for (int i = 0; i < count; ++i)
    image.palette[i] = {entries[i].red, entries[i].green, entries[i].blue};
}

}  // namespace

IndexedImage read_indexed_png(const std::filesystem::path& path) {
  std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) fail(path, "cannot open");
  std::string error;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, on_png_error, on_png_warning);
  if (!png) fail(path, "out of memory");
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    fail(path, "out of memory");
  }
  // Built before setjmp, so a jump back does not skip its construction and the throw still
  // destroys it.
  IndexedImage image;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    fail(path, "not a readable PNG (" + error + ")");
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  // Other colour types can have several bytes a pixel and would overrun the rows read_pixels sets
  // aside.
  if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
    png_destroy_read_struct(&png, &info, nullptr);
    fail(path, "not an indexed-colour PNG");
  }
  read_pixels(png, info, image);
  png_destroy_read_struct(&png, &info, nullptr);
  return image;
}

}  // namespace spritec
