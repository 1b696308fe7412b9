/*
 * Feeds small files to read_catalogue and read_indexed_png and checks what they return or how they
 * refuse. Each test writes its input into the system's temporary folder and passes the path on.
 * Refusals must be std::runtime_error, and where the message is checked it has to name the file,
 * and for a bad catalogue entry the fault as well.
 */
#include "tools/spritec/catalogue.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tools/spritec/indexed_png.h"

namespace spritec {
namespace {

std::filesystem::path written(const std::string& name, const std::string& text) {
  auto path = std::filesystem::temp_directory_path() / name;
  // The unnamed stream closes at the end of this statement, so the text is on disk before a reader
  // opens it; a file left under the same name is overwritten.
  std::ofstream(path) << text;
  return path;
}

TEST(Catalogue, ReadsSetsAndSpritesInOrder) {
  auto path = written("spritec_good.json", R"({"sets": [
    {"name": "T", "cell": [4, 2], "pitch": [6, 2], "H": 3, "palette": "TPAL",
     "sprites": [{"name": "T_1X0", "col": 1, "row": 0}, {"name": "T_0X1", "col": 0, "row": 1}]},
    {"name": "P", "cell": [5, 5], "pitch": [5, 5], "H": 5, "palette": null,
     "sprites": [{"name": "P_0x0", "col": 0, "row": 0}]}]})");
  Catalogue c = read_catalogue(path);
  ASSERT_EQ(c.sets.size(), 2u);
  EXPECT_EQ(c.sets[0].pitch_x, 6);
  EXPECT_EQ(c.sets[0].rows, 3);
  EXPECT_EQ(c.sets[0].palette, "TPAL");
  EXPECT_EQ(c.sets[0].sprites[1].name, "T_0X1");
  EXPECT_EQ(c.sets[0].sprites[1].row, 1);
  // A null palette reads as an empty name, which means none is taken from the sheet.
  EXPECT_EQ(c.sets[1].palette, "");
}

TEST(Catalogue, RefusesEntriesThatCannotBeCompiled) {
  struct Case {
    const char* name;
    const char* set;
    const char* message;
  };
  // Each entry carries one fault, and its last field is a piece of text the message must contain.
  const Case cases[] = {
      {"pitch below the cell", R"("cell": [4, 2], "pitch": [3, 2], "H": 2)", "pitch"},
      {"H below the cell", R"("cell": [4, 2], "pitch": [4, 2], "H": 1)", "H smaller"},
      {"zero cell", R"("cell": [0, 2], "pitch": [4, 2], "H": 2)", "cell width"},
      {"missing H", R"("cell": [4, 2], "pitch": [4, 2])", "H"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto path = written("spritec_bad.json", std::string(R"({"sets": [{"name": "T", )") + c.set +
                                                R"(, "sprites": []}]})");
    try {
      read_catalogue(path);
      // Reached only if nothing was thrown; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      std::string what = e.what();
      EXPECT_NE(what.find("spritec_bad.json"), std::string::npos) << what;
      EXPECT_NE(what.find(c.message), std::string::npos) << what;
    }
  }
  // Names become C++ names: a letter, then letters, digits and underscores.
  for (const char* name : {"T-1", "", "1T", "_T", "T 1"}) {
    SCOPED_TRACE(name);
    auto names = written("spritec_names.json", std::string(R"({"sets": [{"name": "T",
      "cell": [4, 2], "pitch": [4, 2], "H": 2, "sprites": [{"name": ")") +
                                                   name + R"(", "col": 0, "row": 0}]}]})");
    EXPECT_THROW(read_catalogue(names), std::runtime_error);
  }
  // The two sprites sit in different cells, so the repeated name is the only thing to refuse.
  auto twice = written("spritec_twice.json", R"({"sets": [{"name": "T", "cell": [4, 2],
    "pitch": [4, 2], "H": 2, "sprites": [{"name": "A", "col": 0, "row": 0},
    {"name": "A", "col": 1, "row": 0}]}]})");
  EXPECT_THROW(read_catalogue(twice), std::runtime_error);
}

TEST(IndexedPng, NamesTheFileItCannotRead) {
  auto not_png = written("spritec_not.png", "no picture");
  // The first path opens but fails inside libpng, the second fails at opening; both ways must end
  // in the same exception type.
  for (auto path : {not_png, std::filesystem::temp_directory_path() / "spritec_missing.png"}) {
    try {
      read_indexed_png(path);
      ADD_FAILURE() << "read " << path;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(path.filename().string()), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace spritec
