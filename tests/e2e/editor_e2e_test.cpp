// A user's editing session run on the built game, its dumps compared with the recorded ones.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

fs::path source(const char* name) {
  return fs::path(ZORBAN_SOURCE_DIR) / "tests/e2e" / name;
}

// Arena offsets move whenever a variable is added before the arena: the chain is compared
// by its blocks' distances from the first one.
nlohmann::json relative_arena(nlohmann::json state) {
  nlohmann::json& blocks = state["arena"]["blocks"];
  int first = blocks.at(0).at(0);
  for (nlohmann::json& b : blocks) b[0] = int(b[0]) - first;
  return state;
}

class EditorSession : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("zorban_editor_e2e_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The state after the script's session has run to the step; the text screen beside it.
  nlohmann::json run(int steps) {
    std::string command = std::string(ZORBAN_HEADLESS) + " --script " +
                          source("editor_session.txt").string() + " --steps " +
                          std::to_string(steps) + " --dump-state " + (dir / "state.json").string() +
                          " --dump-text " + (dir / "text.txt").string() + " >/dev/null 2>&1";
    int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
    return nlohmann::json::parse(read(dir / "state.json"));
  }

  fs::path dir;
};

TEST_F(EditorSession, EndsWithTheRecordedObjectsStateAndScreen) {
  nlohmann::json state = run(140);
  EXPECT_EQ(relative_arena(state),
            relative_arena(nlohmann::json::parse(read(source("editor_session.state.json")))));
  EXPECT_EQ(read(dir / "text.txt"), read(source("editor_session.text.txt")));
}

TEST_F(EditorSession, ThePlatformsMoveAfterwards) {
  nlohmann::json early = run(140)["objects"];
  nlohmann::json later = run(150)["objects"];
  ASSERT_EQ(early.size(), 4u);
  for (int i : {0, 1, 3}) {
    SCOPED_TRACE(i);
    EXPECT_NE(std::make_pair(early[i]["nX"], early[i]["nY"]),
              std::make_pair(later[i]["nX"], later[i]["nY"]));
  }
}

}  // namespace
