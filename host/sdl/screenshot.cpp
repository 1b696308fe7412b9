/*
 * Chooses the folder for screenshots and writes a pair of PNG files there under a shared time
 * stamp. The folder comes from the first source that yields an absolute path, with the home
 * folder's Pictures as the last resort.
 */
#include "host/sdl/screenshot.h"

#include <filesystem>
#include <fstream>

#include "host/common/files/user_folder.h"
#include "host/common/files/write_file.h"
#include "host/png/pictures.h"

namespace host::sdl {

namespace {

// The XDG_PICTURES_DIR line of a user-dirs.dirs file: XDG_PICTURES_DIR="$HOME/Pictures".
std::string pictures_dir_of_user_dirs(const std::string& path, const std::string& home) {
  // A file that cannot be opened gives no lines, and so the empty result.
  std::ifstream in(path);
  const std::string key = "XDG_PICTURES_DIR=\"";
  std::string line;
  while (std::getline(in, line)) {
    // The length test stops the opening quote from passing as the closing one, which would make
    // the length below wrap round.
    if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    // A relative or empty value is passed over and the search goes on.
    if (!value.empty() && value[0] == '/') return value;
  }
  return {};
}

}  // namespace

std::string pictures_folder(const char* xdg_pictures_dir, const char* xdg_config_home,
                            const char* home) {
  if (xdg_pictures_dir && xdg_pictures_dir[0] == '/') {
    return std::string(xdg_pictures_dir) + "/zorban";
  }
  std::string home_dir = home ? home : "";
  std::string config = user_folder(xdg_config_home, home, ".config");
  if (!config.empty()) {
    std::string dir = pictures_dir_of_user_dirs(config + "/user-dirs.dirs", home_dir);
    if (!dir.empty()) return dir + "/zorban";
  }
  if (home_dir.empty()) return {};
  return home_dir + "/Pictures/zorban";
}

std::string save_screenshots(const std::string& folder, std::time_t when, const pc::Pc& pc,
                             const ConsoleFont& font, Phosphor phosphor) {
  // A failure is not reported here; it shows when the first file is written.
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  char stamp[32];
  std::tm local{};
  localtime_r(&when, &local);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  std::string base = folder + "/zorban-" + stamp;
  // Tries -2, -3 and so on until the game picture's name is free; an error from exists also ends
  // the loop.
  for (int n = 2; std::filesystem::exists(base + "-game.png", error); ++n) {
    base = folder + "/zorban-" + stamp + "-" + std::to_string(n);
  }
  write_file(base + "-game.png", screen_png(pc));
  write_file(base + "-text.png", text_png(pc, font, phosphor));
  return base + "-game.png";
}

}  // namespace host::sdl
