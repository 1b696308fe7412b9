// The panel picture at start-up, as the headless game shows it.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "src/display/pcx.h"
#include "src/frame/instance.h"
#include "src/runtime/files.h"
#include "tests/temp_dir.h"

namespace zorban {
namespace {

namespace fs = std::filesystem;

// Compares the screen page dumped by a headless run with the panel picture, leaving out the
// rectangle where the game itself draws. The expected pixels come from the game's own loader,
// called inside the test process on the same asset. A second run is pointed at an empty folder and
// must go on with a single warning and index 0 around the window.
struct GameRun {
  int status;
  std::string errors;
  std::string page;  // the page on view, 64,000 palette indices
};

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The dump is read back even after a failed run, when it may be empty, so callers check the page's
// size before indexing it.
GameRun zorban(const testing_support::TempDir& out, const std::string& arguments) {
  fs::path raw = out.path() / "page.raw";
  fs::path errors = out.path() / "stderr.txt";
  std::string command = std::string(ZORBAN_HEADLESS) + " --steps 2 --dump-raw '" + raw.string() +
                        "' " + arguments + " 2>'" + errors.string() + "'";
  int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, read(errors), read(raw)};
}

bool in_play_window(int i) {
  // Pixels are stored row by row: index 2576 is x = 16, y = 8, the window's first pixel.
  int x = i % 320, y = i / 320;
  return x >= 16 && x <= 303 && y >= 8 && y <= 166;
}

// The picture as the loader decodes assets/panel.pcx.
std::string decoded_panel() {
  auto memory = std::make_unique<ProgramMemory>();
  pc::Pc pc;
  pc.dos.set_directory(std::string(ZORBAN_SOURCE_DIR) + "/assets");
  // Comes before the first use of ds() and back_buffer(), which work on the bound memory.
  Binding binding(*memory, pc);
  set_dta_buffer();
  ReadPCX(far_of(&ds().frame.szPcx[0]), {0, kBackBufferSegment});
  EXPECT_EQ(ds().display.pcx.bPCXLoaded, 1);
  // Copied out because the buffer belongs to memory that is freed on return.
  return std::string(back_buffer().begin(), back_buffer().begin() + kPcxPixels);
}

TEST(PanelE2e, ThePanelFramesThePlayWindow) {
  testing_support::TempDir out;
  GameRun run = zorban(out, "");
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors, "");
  ASSERT_EQ(run.page.size(), kPcxPixels);
  std::string panel = decoded_panel();
  for (int i = 0; i < kPcxPixels; ++i) {
    if (in_play_window(i)) continue;
    // An assertion stops at the first wrong pixel instead of reporting thousands.
    ASSERT_EQ(run.page[i], panel[i]) << "pixel " << i;
  }
}

TEST(PanelE2e, AMissingPanelWarnsOnceAndTheGameRuns) {
  testing_support::TempDir out;
  testing_support::TempDir empty;
  GameRun run = zorban(out, "--dir '" + empty.path().string() + "'");
  EXPECT_EQ(run.status, 0);
  // One newline means one line of warning, though the game runs two steps.
  EXPECT_EQ(std::count(run.errors.begin(), run.errors.end(), '\n'), 1) << run.errors;
  EXPECT_NE(run.errors.find("panel.pcx"), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find(empty.path().string()), std::string::npos) << run.errors;
  ASSERT_EQ(run.page.size(), kPcxPixels);
  for (int i = 0; i < kPcxPixels; ++i) {
    if (in_play_window(i)) continue;
    ASSERT_EQ(run.page[i], 0) << "pixel " << i;
  }
}

}  // namespace
}  // namespace zorban
