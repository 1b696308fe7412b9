#pragma once
// The sprite sheets as the benchmarks' other forms read them: every sprite's cell on its
// sheet, and its rows of runs as the sprite compiler cuts them. Sprites are numbered in
// catalogue order, as the generated sprites are.

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/spritec/catalogue.h"
#include "tools/spritec/indexed_png.h"
#include "tools/spritec/sprite_cutter.h"

namespace bench {

struct SheetSprite {
  std::string name;
  const std::uint8_t* pixels;  // the cell's top-left pixel on its sheet; index 0 is transparent
  int stride;                  // sheet width
  int width;                   // cell width with its overhang
  int height;                  // cell height: the rows that may hold pixels
  int rows;                    // the rows the row test runs over
  std::vector<std::vector<spritec::Run>> runs;
};

struct SpriteSheets {
  std::deque<spritec::IndexedImage> sheets;
  std::vector<SheetSprite> sprites;
};

// Throws std::runtime_error naming the file when the catalogue or a sheet cannot be read.
SpriteSheets load_sprite_sheets(const std::filesystem::path& catalogue,
                                const std::filesystem::path& sheet_dir);
// The sheets of the source tree this build was configured from.
SpriteSheets load_project_sheets();

}  // namespace bench
