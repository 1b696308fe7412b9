/*
 * Tests that a clip recorded at a machine's poll points holds one frame per retrace and appears on
 * disk only once finished. Each test feeds poll points to a small clip in a temporary folder, then
 * looks at what the folder holds. The frame count comes from ffprobe, so it is checked
 * independently of the clip's own.
 */
#include "host/video/background_clip.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/temp_dir.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// The frames ffprobe counts in the clip.
std::string frames_in(const fs::path& clip) {
  std::string command =
      "ffprobe -v error -count_frames -show_entries stream=nb_read_frames "
      "-of default=noprint_wrappers=1:nokey=1 " +
      clip.string();
  FILE* pipe = ::popen(command.c_str(), "r");
  char line[64] = {};
  // When ffprobe prints nothing, the count becomes an empty string, which matches no expected
  // number.
  if (!std::fgets(line, sizeof line, pipe)) line[0] = 0;
  ::pclose(pipe);
  std::string count = line;
  while (!count.empty() && count.back() == '\n') count.pop_back();
  return count;
}

std::vector<std::string> files_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  return names;
}

ClipSettings small_clip(const fs::path& path) {
  return {.path = path.string(), .screens = ClipScreens::both, .size = Size{320, 120}};
}

TEST(BackgroundClip, HoldsAFrameForEachRetraceThePollPointsShowed) {
  testing_support::TempDir dir;
  fs::path path = dir.path() / "c.mp4";
  pc::Pc pc;
  BackgroundClip clip(small_clip(path));
  // 20 frames, a key wait of 30 passes (two retraces pass), 10 frames: 32 retraces.
  for (int i = 0; i < 20; ++i) {
    // Changes a byte of video memory before each of the first 20 frames; the last 10 repeat an
    // unchanged picture and still count.
    pc.vga.memory()[std::size_t(i)] = pc::u8(i + 1);
    clip.at_poll_point(pc, pc::PollPoint::frame_shown);
  }
  for (int i = 0; i < 30; ++i) clip.at_poll_point(pc, pc::PollPoint::key_wait);
  for (int i = 0; i < 10; ++i) clip.at_poll_point(pc, pc::PollPoint::frame_shown);
  // 20 + 2 + 10. The file is probed only after this call.
  EXPECT_EQ(clip.finish(), 32);
  EXPECT_EQ(clip.trouble(), "");
  EXPECT_EQ(frames_in(path), "32");
  EXPECT_EQ(files_in(dir.path()), std::vector<std::string>{"c.mp4"});
}

TEST(BackgroundClip, AClipNeverFinishedLeavesNoFile) {
  testing_support::TempDir dir;
  {
    // The inner scope destroys the clip before the folder is examined, while the folder itself
    // still exists.
    pc::Pc pc;
    BackgroundClip clip(small_clip(dir.path() / "c.mp4"));
    for (int i = 0; i < 50; ++i) clip.at_poll_point(pc, pc::PollPoint::frame_shown);
  }
  EXPECT_TRUE(files_in(dir.path()).empty());
}

}  // namespace
}  // namespace host
