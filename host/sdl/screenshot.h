#pragma once
// The user's pictures and videos folders, names by date and time, and the screenshot key's
// pictures: the game screen at 320 x 200 and the text screen as the window
// paints it, two PNG files named by the date and time, in the user's pictures folder.

#include <ctime>
#include <span>
#include <string>

#include "host/common/screens/console_font.h"
#include "host/common/screens/text_screen.h"
#include "pc/pc.h"

namespace host::sdl {

// $XDG_PICTURES_DIR/zorban: from the environment, else from the user's
// $XDG_CONFIG_HOME/user-dirs.dirs (or ~/.config/user-dirs.dirs), else ~/Pictures/zorban.
// Empty when no folder can be named.
std::string pictures_folder(const char* xdg_pictures_dir, const char* xdg_config_home,
                            const char* home);

// $XDG_VIDEOS_DIR/zorban, found the same way, else ~/Videos/zorban.
std::string videos_folder(const char* xdg_videos_dir, const char* xdg_config_home,
                          const char* home);

// FOLDER/zorban-YYYY-MM-DD-HHMMSS, with -2, -3... when that name with `ending` is taken, by a
// file or by one of `in_use` (files being made, not yet in place); creates the folder.
std::string dated_name(const std::string& folder, std::time_t when, const std::string& ending,
                       std::span<const std::string> in_use = {});

// Writes FOLDER/zorban-YYYY-MM-DD-HHMMSS-game.png and -text.png (with -2, -3... when that
// second's names are taken), creating the folder. Returns the path of the game picture.
// Throws DumpError when a file cannot be written.
std::string save_screenshots(const std::string& folder, std::time_t when, const pc::Pc& pc,
                             const ConsoleFont& font, Phosphor phosphor);

}  // namespace host::sdl
