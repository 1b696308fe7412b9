/*
 * Checks the warning given when the panel picture is missing, cut short or of another shape. The
 * fixture writes a PCX file piece by piece into a temporary directory, runs the real program's
 * start-up on it and stops at the first poll point. panel_warning() then judges the program's data
 * and the directory, and gives nullopt or the full text.
 */
#include "host/common/runs/panel_warning.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/common/runs/run_program.h"
#include "tests/temp_dir.h"

namespace host {
namespace {

namespace fs = std::filesystem;

struct StartUpDone {};

class EndAtFirstPollPoint : public pc::Host {
 public:
  // Throwing is how start-up is cut off: the exception unwinds run_program() and after_start_up()
  // catches it.
  void at_poll_point(pc::Pc&, pc::PollPoint) override { throw StartUpDone{}; }
};

// A PCX header: version 5, run-length encoded, the window from (0, 0) to (width-1, height-1).
std::string header(int width, int height, int bits, int planes) {
  std::string h(128, '\0');
  h[0] = 0x0A;
  h[1] = 5;
  h[2] = 1;
  h[3] = char(bits);
  // Sizes are stored as the last coordinate, low byte first: a width of 320 gives 319, so 0x3F and
  // then 0x01.
  h[8] = char((width - 1) & 0xFF);
  h[9] = char((width - 1) >> 8);
  h[10] = char((height - 1) & 0xFF);
  h[11] = char((height - 1) >> 8);
  h[65] = char(planes);
  return h;
}

// Image data of `pixels` pixels of colour 7, in runs of up to 63.
std::string image(int pixels) {
  std::string data;
  // A run is a count byte with its top two bits set, then the colour. 64000 pixels make 1015 runs
  // of 63 and one of 55.
  for (; pixels > 0; pixels -= 63) data += {char(0xC0 | std::min(pixels, 63)), 7};
  return data;
}

std::string palette() {
  return "\x0C" + std::string(768, '\x11');
}

class PanelWarning : public ::testing::Test {
 protected:
  // The warning after start-up with the DOS directory `dir`.
  std::optional<std::string> after_start_up() {
    // Memory and PC are new for each call, so one test can try several files in turn.
    auto memory = std::make_unique<zorban::ProgramMemory>();
    pc::Pc pc;
    pc.dos.set_directory(dir.path().string());
    EndAtFirstPollPoint host;
    try {
      run_program(pc, &host, *memory);
    } catch (const StartUpDone&) {
    }
    return panel_warning(memory->ds, dir.path().string());
  }
  void write_panel(const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete before
    // start-up reads it.
    std::ofstream(dir.path() / "panel.pcx", std::ios::binary) << bytes;
  }
  std::string not_loaded(const std::string& why) const {
    return "zorban: warning: the panel picture panel.pcx could not be loaded from " +
           dir.path().string() + "; the panel stays blank: " + why;
  }
  std::string garbled(const std::string& why) const {
    return "zorban: warning: the panel picture panel.pcx in " + dir.path().string() +
           " shows garbled: its header says " + why + ", not 320 x 200 at 8 bits in one plane";
  }

  testing_support::TempDir dir;
  testing_support::TempDir elsewhere;
};

TEST_F(PanelWarning, AWholePictureGivesNone) {
  write_panel(header(320, 200, 8, 1) + image(64000) + palette());
  EXPECT_EQ(after_start_up(), std::nullopt);
}

TEST_F(PanelWarning, SaysWhyThePictureDidNotLoad) {
  EXPECT_EQ(after_start_up(), not_loaded("there is no such file"));

  // The name in capitals is found as well, so this must be removed before the next case.
  fs::create_directory(dir.path() / "PANEL.PCX");
  EXPECT_EQ(after_start_up(), not_loaded("it is not a regular file"));
  fs::remove(dir.path() / "PANEL.PCX");

  std::ofstream(elsewhere.path() / "panel.pcx", std::ios::binary)
      << header(320, 200, 8, 1) + image(64000);
  // The link leads to a picture with all its pixels, yet counts as no regular file.
  fs::create_symlink(elsewhere.path() / "panel.pcx", dir.path() / "panel.pcx");
  EXPECT_EQ(after_start_up(), not_loaded("it is not a regular file"));
  fs::remove(dir.path() / "panel.pcx");

  write_panel(std::string(100, '\x0A'));
  EXPECT_EQ(after_start_up(),
            not_loaded("it is too short: 100 bytes, less than its 128-byte header"));

  write_panel(header(320, 200, 8, 1) + image(1000));
  EXPECT_EQ(after_start_up(),
            not_loaded("it is too short: its image data holds 1000 of the 64,000 pixels"));
}

TEST_F(PanelWarning, AHeaderOfAnotherPictureIsDecodedButWarned) {
  // With all 64,000 pixels there, the picture loads and the header alone causes the warning.
  write_panel(header(640, 480, 8, 1) + image(64000));
  EXPECT_EQ(after_start_up(), garbled("640 x 480 at 8 bits in one plane"));
  write_panel(header(320, 240, 8, 1) + image(64000));
  EXPECT_EQ(after_start_up(), garbled("320 x 240 at 8 bits in one plane"));
  write_panel(header(320, 200, 4, 3) + image(64000));
  EXPECT_EQ(after_start_up(), garbled("320 x 200 at 4 bits in 3 planes"));
}

}  // namespace
}  // namespace host
