#include "host/headless/dumps.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "host/common/dac_colour.h"
#include "host/headless/cp437.h"

namespace host {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

void append_png_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), length);
}

}  // namespace

std::string screen_png(const pc::Pc& pc) {
  std::vector<std::uint8_t> rgb(kWidth * kHeight * 3);
  const auto& colours = pc.dac.entries();
  auto screen = pc.vga.shown_screen();
  for (int i = 0; i < kWidth * kHeight; ++i) {
    const pc::Dac::Entry& e = colours[screen[i]];
    rgb[i * 3 + 0] = dac_to_8bit(e.red);
    rgb[i * 3 + 1] = dac_to_8bit(e.green);
    rgb[i * 3 + 2] = dac_to_8bit(e.blue);
  }
  std::vector<png_bytep> rows(kHeight);
  for (int y = 0; y < kHeight; ++y) rows[y] = rgb.data() + y * kWidth * 3;
  std::string out;

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("PNG encoding failed");
  }
  png_set_write_fn(png, &out, append_png_bytes, nullptr);
  png_set_IHDR(png, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

std::string screen_raw(const pc::Pc& pc) {
  auto screen = pc.vga.shown_screen();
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

void write_file(const std::string& path, const std::string& bytes) {
  std::string temporary = path + ".part";
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) throw DumpError("cannot write " + path + ": " + std::strerror(errno));
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  written = std::fclose(f) == 0 && written;
  std::error_code error;
  if (written) std::filesystem::rename(temporary, path, error);
  if (!written || error) {
    std::filesystem::remove(temporary, error);
    throw DumpError("cannot write " + path);
  }
}

}  // namespace host
