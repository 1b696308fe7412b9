/*
 * Reads the JSON catalogue into sets and sprites and checks what can be judged without the sheets.
 * read_catalogue parses the file and passes each entry to read_set, which uses identifier and
 * positive for single values. An error gains context on its way out, first the set and then the
 * file, and leaves as std::runtime_error whatever its first type was.
 */
#include "tools/spritec/catalogue.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

namespace spritec {

namespace {

using nlohmann::json;

// Names become C++ names in the generated code.
std::string identifier(const json& value, const std::string& what) {
  std::string name = value.get<std::string>();
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  const auto rest = [&](char c) { return letter(c) || (c >= '0' && c <= '9') || c == '_'; };
  // The empty test has to come first, since front() and begin() + 1 need at least one character.
  // "T_1X0" passes, "1T" and "_T" do not.
  if (name.empty() || !letter(name.front()) || !std::all_of(name.begin() + 1, name.end(), rest))
    throw std::runtime_error(what + " \"" + name + "\" is no name");
  return name;
}

int positive(const json& value, const std::string& what) {
  int n = value.get<int>();
  if (n <= 0) throw std::runtime_error(what + " must be positive");
  return n;
}

SpriteSet read_set(const json& entry) {
  SpriteSet set;
  // Read outside the try block because the error prefix is built from it.
  set.name = identifier(entry.at("name"), "set name");
  const std::string where = "set " + set.name + ": ";
  try {
    set.cell_width = positive(entry.at("cell").at(0), "cell width");
    set.cell_height = positive(entry.at("cell").at(1), "cell height");
    set.pitch_x = positive(entry.at("pitch").at(0), "pitch x");
    set.pitch_y = positive(entry.at("pitch").at(1), "pitch y");
    set.rows = positive(entry.at("H"), "H");
    // A missing palette and a null one both leave the name empty, which stands for none.
    if (entry.contains("palette") && !entry.at("palette").is_null())
      set.palette = identifier(entry.at("palette"), "palette name");
    if (set.pitch_x < set.cell_width || set.pitch_y < set.cell_height)
      throw std::runtime_error("pitch smaller than the cell");
    // The cutter fills one row per line of the cell in a list of H rows, so a smaller H would make
    // it write past the end.
    if (set.rows < set.cell_height) throw std::runtime_error("H smaller than the cell height");
    for (const json& s : entry.at("sprites")) {
      SpriteCell cell{identifier(s.at("name"), "sprite name"), s.at("col").get<int>(),
                      s.at("row").get<int>()};
      // A negative cell would pass the cutter's size check and index before the pixels; cells too
      // far right or down are caught there, where the sheet's size is known.
      if (cell.column < 0 || cell.row < 0)
        throw std::runtime_error("sprite " + cell.name + " has a negative cell");
      set.sprites.push_back(cell);
    }
  } catch (const std::exception& e) {
    throw std::runtime_error(where + e.what());
  }
  return set;
}

}  // namespace

Catalogue read_catalogue(const std::filesystem::path& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error(path.string() + ": cannot open");
  Catalogue catalogue;
  try {
    json doc = json::parse(in);
    // Shared by all sets, so a sprite name must be unique in the whole catalogue.
    std::set<std::string> names;
    for (const json& entry : doc.at("sets")) {
      SpriteSet set = read_set(entry);
      for (const SpriteCell& cell : set.sprites)
        if (!names.insert(cell.name).second)
          throw std::runtime_error("sprite " + cell.name + " named twice");
      catalogue.sets.push_back(std::move(set));
    }
  } catch (const std::exception& e) {
    throw std::runtime_error(path.string() + ": " + e.what());
  }
  return catalogue;
}

}  // namespace spritec
