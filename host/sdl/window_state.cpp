/*
 * Turns the map of remembered windows into lines of text and back, and fits a remembered place to
 * the current displays. Reading is forgiving: a file that cannot be read gives an empty map, and a
 * line that fails a check is dropped alone, so the other windows keep their places. The field
 * order in line_of must match the one parse_place expects. Reading checks broad bounds without
 * looking at the displays, so fitting is a separate step for the caller.
 */
#include "host/sdl/window_state.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>

#include "host/common/files/read_file.h"
#include "host/common/files/user_folder.h"
#include "host/common/files/write_file.h"
#include "host/sdl/settings_file.h"

namespace host::sdl {

namespace {

// A window smaller than this or farther out is a damaged record.
constexpr int kSmallest = 64;
constexpr int kFarthest = 1 << 16;

std::optional<WindowPlace> parse_place(std::istringstream& fields) {
  WindowPlace place;
  std::string how, rest;
  if (!(fields >> place.rect.x >> place.rect.y >> place.rect.w >> place.rect.h >> how)) {
    return std::nullopt;
  }
  // A further word means the line is not in the form line_of writes, so the whole line is refused.
  if (fields >> rest) return std::nullopt;
  const Rect& r = place.rect;
  bool sane = r.w >= kSmallest && r.h >= kSmallest && r.w <= kFarthest && r.h <= kFarthest &&
              r.x > -kFarthest && r.x < kFarthest && r.y > -kFarthest && r.y < kFarthest;
  if (!sane || (how != "window" && how != "fullscreen")) return std::nullopt;
  place.fullscreen = how == "fullscreen";
  return place;
}

std::string line_of(const std::string& name, const WindowPlace& p) {
  return name + " " + std::to_string(p.rect.x) + " " + std::to_string(p.rect.y) + " " +
         std::to_string(p.rect.w) + " " + std::to_string(p.rect.h) + " " +
         (p.fullscreen ? "fullscreen" : "window") + "\n";
}

// Works in 64 bits because two sides of up to 65536 multiply to 2^32, too much for an int. Spans 0
// to 100 and 150 to 250 give 100 - 150 = -50, no overlap; both sides are tested because two
// negative ones would multiply to a positive area.
std::int64_t overlap_area(Rect a, Rect b) {
  std::int64_t w = std::min<std::int64_t>(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  std::int64_t h = std::min<std::int64_t>(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

WindowPlace inside_displays(WindowPlace place, std::span<const Rect> displays) {
  if (displays.empty()) return place;
  const Rect* display = &displays.front();
  std::int64_t most = 0;
  for (const Rect& d : displays) {
    // Strictly more, so a tie stays with the earlier display and a place that overlaps none keeps
    // the first.
    if (std::int64_t area = overlap_area(place.rect, d); area > most) {
      most = area;
      display = &d;
    }
  }
  Rect& r = place.rect;
  // The size comes first: std::clamp needs its upper bound not to be below its lower one, which
  // holds once the window is no larger than the display. On a display at x 0 and 1920 wide, a
  // window 800 wide at x 1500 moves to 1920 - 800 = 1120.
  r.w = std::min(r.w, display->w);
  r.h = std::min(r.h, display->h);
  r.x = std::clamp(r.x, display->x, display->x + display->w - r.w);
  r.y = std::clamp(r.y, display->y, display->y + display->h - r.h);
  return place;
}

std::string window_state_path(const char* xdg_state_home, const char* home) {
  std::string state = user_folder(xdg_state_home, home, ".local/state");
  return state.empty() ? state : state + "/zorban/window";
}

WindowState read_window_state(const std::string& path) {
  WindowState state;
  if (path.empty()) return state;
  // A file that is no regular file or is larger than a settings file is forgotten, never
  // waited on.
  std::istringstream in;
  try {
    in.str(read_regular_file(path, kSettingsFileLimitBytes));
  } catch (const ReadFileError&) {
    return state;
  }
  std::string line;
  for (int lines = 0; lines < 64 && std::getline(in, line); ++lines) {
    std::istringstream fields(line);
    std::string name;
    fields >> name;
    bool word =
        !name.empty() && name.find_first_not_of("abcdefghijklmnopqrstuvwxyz-") == std::string::npos;
    std::optional<WindowPlace> place = parse_place(fields);
    // When a name occurs twice, the later valid line wins.
    if (word && place) state[name] = *place;
  }
  return state;
}

void write_window_state(const std::string& path, const WindowState& state) {
  std::error_code error;
  // An error here is dropped, since a folder that could not be made shows when write_file fails.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  std::string text;
  for (const auto& [name, place] : state) text += line_of(name, place);
  write_file(path, text);
}

}  // namespace host::sdl
