/*
 * Finds the user's folder, picks a dated name that is free in it, and writes the game and text
 * screens there as PNG files. The folder comes from the first source that gives an absolute path,
 * and an empty result means none did. The environment's values arrive as arguments, so the lookup
 * itself never reads the environment.
 */
#include "host/sdl/screenshot.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "host/common/files/user_folder.h"
#include "host/common/files/write_file.h"
#include "host/png/pictures.h"

namespace host::sdl {

namespace {

// The KEY line of a user-dirs.dirs file: XDG_PICTURES_DIR="$HOME/Pictures".
std::string dir_of_user_dirs(const std::string& path, const std::string& name,
                             const std::string& home) {
  // A file that cannot be opened yields no lines, so it ends in the same empty result as a missing
  // key.
  std::ifstream in(path);
  const std::string key = name + "=\"";
  std::string line;
  while (std::getline(in, line)) {
    // At least one character must follow the key, or its opening quote would pass for the closing
    // one: XDG_PICTURES_DIR=" is 18 characters long, the key itself, and is skipped.
    if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
    std::string value = line.substr(key.size(), line.size() - key.size() - 1);
    // Only a leading $HOME is expanded, by dropping its five characters: with home /home/u,
    // "$HOME/Pictures" becomes /home/u/Pictures.
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    // A relative path is passed over and the search goes on, so the first absolute one wins.
    if (!value.empty() && value[0] == '/') return value;
  }
  return {};
}

// $NAME/zorban from the environment's value, else from user-dirs.dirs, else ~/FALLBACK/zorban.
std::string user_dirs_folder(const char* name, const char* value, const char* xdg_config_home,
                             const char* home, const char* fallback) {
  // A relative value in the environment is ignored as if it were unset.
  if (value && value[0] == '/') return std::string(value) + "/zorban";
  std::string home_dir = home ? home : "";
  std::string config = user_folder(xdg_config_home, home, ".config");
  if (!config.empty()) {
    std::string dir = dir_of_user_dirs(config + "/user-dirs.dirs", name, home_dir);
    if (!dir.empty()) return dir + "/zorban";
  }
  if (home_dir.empty()) return {};
  return home_dir + "/" + fallback + "/zorban";
}

}  // namespace

std::string pictures_folder(const char* xdg_pictures_dir, const char* xdg_config_home,
                            const char* home) {
  return user_dirs_folder("XDG_PICTURES_DIR", xdg_pictures_dir, xdg_config_home, home, "Pictures");
}

std::string videos_folder(const char* xdg_videos_dir, const char* xdg_config_home,
                          const char* home) {
  return user_dirs_folder("XDG_VIDEOS_DIR", xdg_videos_dir, xdg_config_home, home, "Videos");
}

std::string dated_name(const std::string& folder, std::time_t when, const std::string& ending,
                       std::span<const std::string> in_use) {
  std::error_code error;
  // A failure is not reported here; it shows when the caller tries to write its file into the
  // folder.
  std::filesystem::create_directories(folder, error);
  char stamp[32];
  std::tm local{};
  localtime_r(&when, &local);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  std::string base = folder + "/zorban-" + stamp;
  auto taken = [&](const std::string& name) {
    return std::filesystem::exists(name, error) ||
           std::find(in_use.begin(), in_use.end(), name) != in_use.end();
  };
  // The plain name counts as the first, so numbering starts at 2. The base is rebuilt from the
  // stamp each time, giving -2 and then -3, not -2-3.
  for (int n = 2; taken(base + ending); ++n) {
    base = folder + "/zorban-" + stamp + "-" + std::to_string(n);
  }
  return base;
}

std::string save_screenshots(const std::string& folder, std::time_t when, const pc::Pc& pc,
                             const ConsoleFont& font, Phosphor phosphor) {
  // Both files share this base, which pairs a game picture with its text picture by name.
  std::string base = dated_name(folder, when, "-game.png");
  write_file(base + "-game.png", screen_png(pc));
  write_file(base + "-text.png", text_png(pc, font, phosphor));
  return base + "-game.png";
}

}  // namespace host::sdl
