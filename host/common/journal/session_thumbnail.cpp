/*
 * Stores a small picture as a fixed text line followed by raw pixels, and reads it back in
 * whatever pixel format the caller wants. Writing reports failure by throwing, while reading
 * answers any unusable file with an empty vector, so a bad picture just means none.
 */
#include "host/common/journal/session_thumbnail.h"

#include <sys/stat.h>

#include <string_view>

#include "host/common/files/quote.h"
#include "host/common/files/read_file.h"
#include "host/common/files/write_file.h"
#include "host/common/runs/snapshot_choices.h"

namespace host {

namespace {

constexpr std::string_view kFirstLine = "zorban thumbnail 160x100\n";
constexpr std::size_t kPixels = std::size_t(kThumbnail.w) * kThumbnail.h;

}  // namespace

void write_thumbnail_file(const std::string& path, const std::vector<std::uint32_t>& rgba) {
  std::string bytes(kFirstLine);
  bytes.reserve(kFirstLine.size() + 4 * kPixels);
  for (std::uint32_t pixel : rgba) {
    // Each channel is picked out by its shift, so the file's order stays red, green, blue, alpha
    // whatever the machine's byte order.
    for (int shift : {kRgbaBytes.red_shift, kRgbaBytes.green_shift, kRgbaBytes.blue_shift,
                      kRgbaBytes.alpha_shift}) {
      bytes.push_back(char(pixel >> shift & 0xFF));
    }
  }
  // Only a regular file is replaced: anything else of that name is not the folder's.
  struct stat status;
  if (::lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    throw DumpError("cannot write " + quoted_path(path) + ": not a regular file");
  }
  write_file(path, bytes);
}

std::vector<std::uint32_t> read_thumbnail_file(const std::string& path, PixelFormat format) {
  const std::size_t size = kFirstLine.size() + 4 * kPixels;
  std::string bytes;
  try {
    bytes = read_regular_file(path, size);
  } catch (const ReadFileError&) {
    return {};
  }
  // The length must match exactly, which keeps the pixel loop below inside the buffer.
  if (bytes.size() != size || !bytes.starts_with(kFirstLine)) return {};
  std::vector<std::uint32_t> pixels(kPixels);
  const auto* at = reinterpret_cast<const unsigned char*>(bytes.data() + kFirstLine.size());
  for (std::uint32_t& pixel : pixels) {
    pixel = pixel_of({at[0], at[1], at[2]}, format);
    // Four bytes are stepped over though three are used: the stored alpha is ignored.
    at += 4;
  }
  return pixels;
}

}  // namespace host
