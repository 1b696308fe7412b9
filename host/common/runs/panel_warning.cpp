/*
 * Explains after start-up why the panel picture is missing or looks wrong. When the loaded flag is
 * not set, it goes to the file again and tries one cause after another, from no such file to too
 * few pixels. When the flag is set, it checks the header left in the data segment against the one
 * layout that displays properly. A good picture gives no warning.
 */
#include "host/common/runs/panel_warning.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "host/common/files/quote.h"
#include "pc/dos_files.h"
#include "src/display/pcx.h"

namespace host {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kPcxHeaderBytes = sizeof(zorban::PCXHEADER);

// The pixels the image data after the header holds, decoded as the loader does, up to 64,000.
std::size_t pixels_held(const std::vector<char>& file) {
  std::size_t count = 0;
  for (std::size_t at = kPcxHeaderBytes; at < file.size() && count < zorban::kPcxPixels;) {
    auto b = static_cast<unsigned char>(file[at++]);
    if (b < 0xC0) {
      ++count;
    } else if (at++ < file.size()) {
      // The low six bits are a run length and the byte after it the colour, so 0xC5 0x07 adds 5
      // pixels. A run whose colour byte is past the end of the file adds none.
      count += b & 0x3F;
    }
  }
  // The last run can overshoot the picture, hence the cap.
  return count < zorban::kPcxPixels ? count : zorban::kPcxPixels;
}

// An entry the DOS name matches, regular or not (the file services take only regular files).
bool some_entry_named(const fs::path& directory, const std::string& name) {
  std::error_code error;
  // A directory that cannot be opened gives an empty loop here, and so false.
  for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
    std::string entry_name = entry.path().filename().string();
    // Equal lengths are needed before std::equal, which reads as many characters from the entry's
    // name as `name` has.
    if (entry_name.size() != name.size()) continue;
    if (std::equal(
            name.begin(), name.end(), entry_name.begin(),
            [](unsigned char a, unsigned char b) { return std::toupper(a) == std::toupper(b); })) {
      return true;
    }
  }
  return false;
}

std::string why_not_loaded(const fs::path& directory, const std::string& name) {
  std::optional<fs::path> file = pc::DosFiles::find(directory, name);
  if (!file) {
    return some_entry_named(directory, name) ? "it is not a regular file" : "there is no such file";
  }
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::string("it cannot be read: ") + std::strerror(errno);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
  if (in.bad()) return std::string("it cannot be read: ") + std::strerror(errno);
  if (bytes.size() < kPcxHeaderBytes) {
    return "it is too short: " + std::to_string(bytes.size()) + " bytes, less than its " +
           std::to_string(kPcxHeaderBytes) + "-byte header";
  }
  std::size_t pixels = pixels_held(bytes);
  if (pixels < zorban::kPcxPixels) {
    return "it is too short: its image data holds " + std::to_string(pixels) +
           " of the 64,000 "
           "pixels";
  }
  // The file passes each check now, so what is left is that the program's own read went wrong.
  return "a read of it failed";
}

// The header's picture when it is not the 320 x 200, 8-bit, one-plane picture the loader takes.
std::optional<std::string> unlike_the_panel(const zorban::PCXHEADER& h) {
  // The window's edges are inclusive: 0 to 319 is 319 + 1 = 320 pixels wide.
  int width = int(zorban::u16(h.wndWindow.wXmax - h.wndWindow.wXmin)) + 1;
  int height = int(zorban::u16(h.wndWindow.wYmax - h.wndWindow.wYmin)) + 1;
  if (width == 320 && height == 200 && h.bBitsPerPixel == 8 && h.bNPlanes == 1) {
    return std::nullopt;
  }
  return "its header says " + std::to_string(width) + " x " + std::to_string(height) + " at " +
         std::to_string(h.bBitsPerPixel) + " bits in " +
         (h.bNPlanes == 1 ? std::string("one plane") : std::to_string(h.bNPlanes) + " planes") +
         ", not 320 x 200 at 8 bits in one plane";
}

}  // namespace

std::optional<std::string> panel_warning(const zorban::DataSegment& ds,
                                         const std::string& dos_directory) {
  std::string name(ds.frame.szPcx);
  std::string picture = "the panel picture " + printable(name);
  std::string directory = printable_path(dos_directory);
  if (!ds.display.pcx.bPCXLoaded) {
    // The message shows the printable forms, but the search needs the directory and name as they
    // were given.
    return "zorban: warning: " + picture + " could not be loaded from " + directory +
           "; the panel stays blank: " + why_not_loaded(dos_directory, name);
  }
  if (auto unlike = unlike_the_panel(ds.display.pcx.bufPCXHeader)) {
    return "zorban: warning: " + picture + " in " + directory + " shows garbled: " + *unlike;
  }
  return std::nullopt;
}

}  // namespace host
