// Checks screenshots of the game's window against the headless host's dumps of the same
// moments. The window shows the game screen in pane 0 and the text screen in pane 1, drawn
// with nearest scaling, and the status strip below them; a screenshot is the window's client
// area. With CHECK_SHOT_FULLSCREEN set, the shot is of full screen, where the strip lies over
// the panes.
//   check_shot panel SHOT HEADLESS_PNG
//       every pixel of the game screen outside the play window has the headless colour
//   check_shot moving SHOT_A SHOT_B HEADLESS_A HEADLESS_B
//       the play window changes between the shots when it does between the headless frames
//   check_shot text SHOT HEADLESS_TEXT
//       text cells are lit where the dump has a glyph and show the bare tube where it has none
//   check_shot cursor SHOT HEADLESS_WITH HEADLESS_WITHOUT X Y
//       the cursor drawn at back-buffer (X, Y): the pixels near it that differ between a
//       headless frame with the cursor there and one with it elsewhere have its colours
//   check_shot shows SHOT PNG
//       the game screen in the shot has the 320 x 200 picture's pixels
//   check_shot same PNG_A PNG_B
//       the two pictures are the same size with the same pixels
//   check_shot strip_line SHOT N TEXT
//       line N of the status strip below the screens says TEXT, in the strip's own glyphs
//   check_shot strip_place SHOT N COLUMN
//       prints "X Y", the shot's point at the middle of the strip's glyph at line N, COLUMN
//   check_shot text_picture PNG HEADLESS_TEXT
//       a picture of the text screen at one pixel a font pixel: each cell lit exactly where
//       the dump's glyph is (or, for reverse video, where it is not)
// Exit status 0 when the check holds, 1 with a message when it does not, 2 for bad usage.

#include <png.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/common/interactive/strip_picture.h"
#include "host/common/screens/console_font.h"
#include "host/common/screens/layout.h"
#include "host/common/screens/text_screen.h"
#include "host/dumps/cp437.h"
#include "pc/text_memory.h"

namespace {

using host::Rect;
using host::Size;

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Picture {
  Size size;
  std::vector<Rgb> pixels;
  Rgb at(int x, int y) const { return pixels[std::size_t(y) * size.w + x]; }
};

Picture read_png(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    throw std::runtime_error(path + ": cannot be read as PNG");
  }
  image.format = PNG_FORMAT_RGB;
  Picture p;
  p.size = {int(image.width), int(image.height)};
  p.pixels.resize(std::size_t(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, p.pixels.data(), 0, nullptr)) {
    throw std::runtime_error(path + ": damaged PNG");
  }
  return p;
}

// A window shows the strip's band below the panes, full screen (CHECK_SHOT_FULLSCREEN set)
// the panes alone.
host::PaneGroup shot_group() {
  return {2, std::getenv("CHECK_SHOT_FULLSCREEN") == nullptr};
}
Rect game_pane(const Picture& shot) {
  return host::pane_rect(0, shot_group(), shot.size);
}
Rect text_pane(const Picture& shot) {
  return host::pane_rect(1, shot_group(), shot.size);
}

// The shot's pixel at the centre of a game-screen pixel.
Rgb game_pixel(const Picture& shot, int x, int y) {
  Rect p = game_pane(shot);
  return shot.at(p.x + int((x + 0.5) * p.w / host::kGameScreen.w),
                 p.y + int((y + 0.5) * p.h / host::kGameScreen.h));
}

bool in_play_window(int x, int y) {
  return x >= 16 && x < 304 && y >= 8 && y < 167;
}

int fail(const std::string& message) {
  std::fprintf(stderr, "check_shot: %s\n", message.c_str());
  return 1;
}

std::string where(int x, int y) {
  return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

int check_panel(const Picture& shot, const Picture& headless) {
  int wrong = 0;
  std::string first;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (in_play_window(x, y) || game_pixel(shot, x, y) == headless.at(x, y)) continue;
      if (wrong++ == 0) first = where(x, y);
    }
  }
  if (wrong) return fail(std::to_string(wrong) + " panel pixels differ, first at " + first);
  return 0;
}

int play_window_differences(const Picture& a, const Picture& b, bool shots) {
  int n = 0;
  for (int y = 8; y < 167; ++y) {
    for (int x = 16; x < 304; ++x) {
      if (shots ? !(game_pixel(a, x, y) == game_pixel(b, x, y)) : !(a.at(x, y) == b.at(x, y))) {
        ++n;
      }
    }
  }
  return n;
}

int check_moving(const Picture& shot_a, const Picture& shot_b, const Picture& headless_a,
                 const Picture& headless_b) {
  int headless = play_window_differences(headless_a, headless_b, false);
  int window = play_window_differences(shot_a, shot_b, true);
  std::printf("play window: %d pixels changed headless, %d in the window\n", headless, window);
  if (headless > 0 && window == 0) return fail("the play window stands still in the window");
  return 0;
}

// The dump's 25 lines of 80 characters, back in code page 437.
std::vector<std::uint8_t> read_text_dump(const std::string& path) {
  std::map<std::string, std::uint8_t> cp437;
  for (int c = 255; c >= 0; --c) {
    std::string s;
    host::append_cp437_as_utf8(s, std::uint8_t(c));
    cp437[s] = std::uint8_t(c);
  }
  std::ifstream in(path);
  std::vector<std::uint8_t> cells;
  std::string line;
  while (std::getline(in, line)) {
    for (std::size_t i = 0; i < line.size();) {
      std::size_t n = 1;
      while (i + n < line.size() && (std::uint8_t(line[i + n]) & 0xC0) == 0x80) ++n;
      auto it = cp437.find(line.substr(i, n));
      if (it == cp437.end()) throw std::runtime_error(path + ": not code page 437 text");
      cells.push_back(it->second);
      i += n;
    }
  }
  if (cells.size() != 80 * 25) throw std::runtime_error(path + ": not 25 lines of 80 cells");
  return cells;
}

int check_text(const Picture& shot, const std::string& dump) {
  std::vector<std::uint8_t> cells = read_text_dump(dump);
  const host::ConsoleFont& font = host::builtin_console_font();
  // The bare tube's colour: a blank text screen painted in the default phosphor.
  pc::TextMemory blank;
  Size size = host::text_screen_size(font);
  std::vector<std::uint32_t> tube(std::size_t(size.w) * size.h);
  host::paint_text_screen(blank, font, host::Phosphor::green, host::kArgb8888, tube);
  Rgb dark{std::uint8_t(tube[0] >> 16), std::uint8_t(tube[0] >> 8), std::uint8_t(tube[0])};

  Rect pane = text_pane(shot);
  int wrong = 0;
  std::string first;
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      int glyph_bits = 0;
      for (int y = 0; y < font.height; ++y) {
        glyph_bits += __builtin_popcount(font.row(cells[row * 80 + column], y));
      }
      int x0 = pane.x + column * pane.w / 80, x1 = pane.x + (column + 1) * pane.w / 80;
      int y0 = pane.y + row * pane.h / 25, y1 = pane.y + (row + 1) * pane.h / 25;
      int lit = 0, bare = 0, all = 0;
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          Rgb c = shot.at(x, y);
          lit += std::max({c.r, c.g, c.b}) > 60;
          bare += c == dark;
          ++all;
        }
      }
      // A blank cell may show a sliver of its neighbour, where scaling repeats a glyph's row.
      bool ok = glyph_bits == 0 ? lit * 20 < all && bare * 10 > all * 9
                                : glyph_bits < 12 || lit * 25 > all;
      if (!ok && wrong++ == 0) first = "cell " + where(column, row);
    }
  }
  if (wrong)
    return fail(std::to_string(wrong) + " text cells differ from the dump, first " + first);
  return 0;
}

int check_cursor(const Picture& shot, const Picture& with, const Picture& without, int cursor_x,
                 int cursor_y) {
  constexpr int kCursorBox = 32;
  int left = cursor_x + host::kBackBufferLeft, top = cursor_y + host::kBackBufferTop;
  int cursor = 0, wrong = 0;
  std::string first;
  for (int y = std::max(0, top); y < std::min(200, top + kCursorBox); ++y) {
    for (int x = std::max(0, left); x < std::min(320, left + kCursorBox); ++x) {
      if (with.at(x, y) == without.at(x, y)) continue;
      ++cursor;
      if (!(game_pixel(shot, x, y) == with.at(x, y)) && wrong++ == 0) first = where(x, y);
    }
  }
  std::printf("cursor: %d pixels\n", cursor);
  if (cursor == 0) return fail("the headless frames show no cursor");
  if (wrong) return fail(std::to_string(wrong) + " cursor pixels differ, first at " + first);
  return 0;
}

int check_shows(const Picture& shot, const Picture& picture) {
  int wrong = 0;
  std::string first;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (game_pixel(shot, x, y) == picture.at(x, y)) continue;
      if (wrong++ == 0) first = where(x, y);
    }
  }
  if (wrong) return fail(std::to_string(wrong) + " pixels differ, first at " + first);
  return 0;
}

int check_same(const Picture& a, const Picture& b) {
  if (!(a.size == b.size)) return fail("the pictures differ in size");
  long n = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) n += !(a.pixels[i] == b.pixels[i]);
  if (n) return fail(std::to_string(n) + " pixels differ");
  return 0;
}

int check_text_picture(const Picture& picture, const std::string& dump) {
  std::vector<std::uint8_t> cells = read_text_dump(dump);
  const host::ConsoleFont& font = host::builtin_console_font();
  if (!(picture.size == host::text_screen_size(font))) return fail("not the text screen's size");
  Rgb paper = picture.at(0, 0);
  int wrong = 0;
  std::string first;
  for (int row = 0; row < 25; ++row) {
    for (int column = 0; column < 80; ++column) {
      bool normal = true, reverse = true;
      for (int y = 0; y < font.height; ++y) {
        std::uint8_t bits = font.row(cells[row * 80 + column], y);
        for (int x = 0; x < 8; ++x) {
          bool ink = bits & (0x80 >> x);
          bool lit = !(picture.at(column * 8 + x, row * font.height + y) == paper);
          normal = normal && lit == ink;
          reverse = reverse && lit != ink;
        }
      }
      if (!normal && !reverse && wrong++ == 0) first = "cell " + where(column, row);
    }
  }
  if (wrong)
    return fail(std::to_string(wrong) + " text cells differ from the dump, first " + first);
  return 0;
}

// Where the strip's picture lies in the shot.
Rect strip_in(const Picture& shot) {
  Rect band = host::strip_band_rect({2, true}, shot.size);
  return host::strip_text_rect(band, double(game_pane(shot).h) / host::kPaneUnit.h,
                               host::strip_picture_size(host::builtin_console_font()));
}

int print_strip_place(const Picture& shot, int line, int column) {
  const host::ConsoleFont& font = host::builtin_console_font();
  Size size = host::strip_picture_size(font);
  Rect at = strip_in(shot);
  std::printf("%d %d\n", at.x + int((column + 0.5) * host::kGlyphWidth * at.w / size.w),
              at.y + int((line + 0.5) * font.height * at.h / size.h));
  return 0;
}

int check_strip_line(const Picture& shot, int line, const std::string& text) {
  if (line < 0 || line >= host::kStripLines) return fail("no strip line " + std::to_string(line));
  const host::ConsoleFont& font = host::builtin_console_font();
  host::Strip strip;
  strip.lines[line] = text;
  Size size = host::strip_picture_size(font);
  std::vector<std::uint32_t> expected(std::size_t(size.w) * size.h);
  host::paint_strip(strip, font, host::kArgb8888, expected);
  Rect at = strip_in(shot);
  int wrong = 0;
  std::string first;
  for (int y = line * font.height; y < (line + 1) * font.height; ++y) {
    for (int x = 0; x < size.w; ++x) {
      std::uint32_t e = expected[std::size_t(y) * size.w + x];
      Rgb want{std::uint8_t(e >> 16), std::uint8_t(e >> 8), std::uint8_t(e)};
      if (shot.at(at.x + x * at.w / size.w, at.y + y * at.h / size.h) == want) continue;
      if (wrong++ == 0) first = where(x, y);
    }
  }
  if (wrong) {
    return fail("strip line " + std::to_string(line) + " is not '" + text +
                "': " + std::to_string(wrong) + " pixels differ, first at " + first);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> a(argv + 1, argv + argc);
  try {
    if (a.size() == 3 && a[0] == "panel") return check_panel(read_png(a[1]), read_png(a[2]));
    if (a.size() == 5 && a[0] == "moving") {
      return check_moving(read_png(a[1]), read_png(a[2]), read_png(a[3]), read_png(a[4]));
    }
    if (a.size() == 3 && a[0] == "text") return check_text(read_png(a[1]), a[2]);
    if (a.size() == 3 && a[0] == "shows") return check_shows(read_png(a[1]), read_png(a[2]));
    if (a.size() == 3 && a[0] == "same") return check_same(read_png(a[1]), read_png(a[2]));
    if (a.size() == 3 && a[0] == "text_picture") {
      return check_text_picture(read_png(a[1]), a[2]);
    }
    if (a.size() == 4 && a[0] == "strip_place") {
      return print_strip_place(read_png(a[1]), std::stoi(a[2]), std::stoi(a[3]));
    }
    if (a.size() == 4 && a[0] == "strip_line") {
      return check_strip_line(read_png(a[1]), std::stoi(a[2]), a[3]);
    }
    if (a.size() == 6 && a[0] == "cursor") {
      return check_cursor(read_png(a[1]), read_png(a[2]), read_png(a[3]), std::stoi(a[4]),
                          std::stoi(a[5]));
    }
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  std::fprintf(
      stderr,
      "usage: check_shot panel|moving|text|cursor|shows|same|strip_line|strip_place|text_picture "
      "FILES...\n");
  return 2;
}
