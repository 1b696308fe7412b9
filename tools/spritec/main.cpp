// spritec: compiles the sprite sheets named by the catalogue into C++.
//   spritec CATALOGUE SHEET_DIR OUT_DIR UNITS
// Reads SHEET_DIR/<set>.png for every set and writes the generated units into OUT_DIR.

#include <exception>
#include <iostream>
#include <string>

#include "tools/spritec/catalogue.h"
#include "tools/spritec/code_writer.h"
#include "tools/spritec/indexed_png.h"
#include "tools/spritec/sprite_cutter.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: spritec CATALOGUE SHEET_DIR OUT_DIR UNITS\n";
    return 2;
  }
  try {
    int units = std::stoi(argv[4]);
    if (units < 1) throw std::runtime_error("UNITS must be at least 1");
    spritec::Catalogue catalogue = spritec::read_catalogue(argv[1]);
    std::vector<spritec::CutSet> sets;
    std::vector<spritec::Palette> palettes;
    for (const spritec::SpriteSet& set : catalogue.sets) {
      std::filesystem::path sheet_path = std::filesystem::path(argv[2]) / (set.name + ".png");
      spritec::IndexedImage sheet = spritec::read_indexed_png(sheet_path);
      try {
        sets.push_back({set.name, spritec::cut_set(set, sheet)});
      } catch (const std::exception& e) {
        throw std::runtime_error(sheet_path.string() + ": " + e.what());
      }
      if (!set.palette.empty()) palettes.push_back(spritec::palette_of(set.palette, sheet));
    }
    spritec::write_generated(argv[3], sets, palettes, units);
  } catch (const std::exception& e) {
    std::cerr << "spritec: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
