// A clip of a session's past, made again from its history, shows what the session showed at
// each step of the stretch: a travel inside it jumps as the session did. Checked frame by frame
// against the pictures of the session's own steps, in the lossless form, decoded by ffmpeg.

#include "host/video/past_clip.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/common/snapshots/machine_image.h"
#include "host/headless/headless_host.h"
#include "tests/temp_dir.h"

namespace host {
namespace {

namespace fs = std::filesystem;

constexpr Size kSize{320, 240};

// Each frame's colours (BGRA without the alpha byte, which the encoder does not keep).
using Frame = std::vector<std::uint8_t>;
Frame colours(const std::uint8_t* bgra, std::size_t pixels) {
  Frame frame(3 * pixels);
  std::uint8_t* out = frame.data();
  for (std::size_t i = 0; i < pixels; ++i, bgra += 4, out += 3) {
    out[0] = bgra[0];
    out[1] = bgra[1];
    out[2] = bgra[2];
  }
  return frame;
}

std::vector<Frame> decoded(const fs::path& clip) {
  std::string command = "ffmpeg -v error -i " + clip.string() + " -f rawvideo -pix_fmt bgra -";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::vector<Frame> frames;
  std::vector<std::uint8_t> bytes(std::size_t(kSize.w) * kSize.h * 4);
  while (std::fread(bytes.data(), 1, bytes.size(), pipe) == bytes.size()) {
    frames.push_back(colours(bytes.data(), std::size_t(kSize.w) * kSize.h));
  }
  ::pclose(pipe);
  return frames;
}

struct Kept {
  std::unique_ptr<HeadlessHost> host;
  std::map<std::uint32_t, Frame> shown;  // at each step, the last picture of it
};

// A session of `steps` steps kept with its history, and the picture of each of its steps as
// the clip paints it; a travel's step is painted again in the run that comes back to it.
Kept keep_session(const std::string& script, std::uint32_t steps) {
  Kept kept;
  auto picture = std::make_shared<ClipPicture>(ClipScreens::game, kSize, kDefaultPhosphor);
  auto screens = std::make_shared<ScreenCopy>();
  std::istringstream in(script);
  kept.host = std::make_unique<HeadlessHost>(HeadlessHost::Config{
      .script = parse_script(in, "test"),
      .steps = steps,
      .session = {.keep_history = true},
      .each_step = [&kept, picture, screens](const pc::Pc& pc, pc::PollPoint, std::uint32_t step) {
        copy_screens(pc, *screens);
        picture->paint(*screens);
        ClipFrame frame = picture->frame();
        kept.shown[step] = colours(reinterpret_cast<const std::uint8_t*>(frame.pixels.data()),
                                   frame.pixels.size());
      }});
  pc::Pc pc;
  pc.dos.set_directory(ZORBAN_DATA_DIR);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  run_headless_program(pc, *kept.host, *memory);
  return kept;
}

TEST(PastClip, ShowsEachStepOfTheStretchAsTheSessionShowedIt) {
  // The hero walks right from step 40, and an undo at step 200 takes him back to step 40's
  // machine; the stretch runs from step 120, across the undo, to the last step.
  Kept kept =
      keep_session("40 press P\n150 release P\n160 press O\n190 release O\n200 undo\n", 300);
  const History& history = *kept.host->session().history();
  std::uint32_t present = kept.host->step();
  testing_support::TempDir dir;
  fs::path path = dir.path() / "past.mp4";
  PastClip clip({.path = path.string(), .size = kSize, .lossless = true},
                past_stretch(history, 120, present), ZORBAN_DATA_DIR);
  EXPECT_EQ(clip.finish(), present - 120 + 1) << "one frame a step, every step a frame's";
  EXPECT_DOUBLE_EQ(clip.done(), 1.0);

  std::vector<Frame> frames = decoded(path);
  ASSERT_EQ(frames.size(), present - 120 + 1);
  ASSERT_FALSE(kept.shown.at(199) == kept.shown.at(200)) << "the undo moves the hero";
  for (std::uint32_t step = 120; step <= present; ++step) {
    ASSERT_TRUE(frames[step - 120] == kept.shown.at(step)) << "the frame of step " << step;
  }
}

TEST(PastClip, StartsAtTheHistorysFirstStepWhenAskedForEarlierOrNone) {
  Kept kept = keep_session("10 press P\n50 release P\n", 80);
  const History& history = *kept.host->session().history();
  EXPECT_EQ(past_stretch(history, std::nullopt, 80).from, history.first_step());
  EXPECT_EQ(past_stretch(history, 30, 80).from, 30u);
}

TEST(RecentSteps, KeepTheLastThirtySecondsOfRetraces) {
  RecentSteps recent;
  EXPECT_FALSE(recent.first_step());
  for (std::uint32_t step = 0; step < 3000; ++step)
    recent.at_poll_point(step, pc::PollPoint::frame_shown);
  // A frame step shows one retrace: the last kPastRetraces steps.
  EXPECT_EQ(kPastRetraces, 2103);
  EXPECT_EQ(recent.first_step(), 3000 - kPastRetraces);
  // A step counted again is a new run of the session: the count starts there.
  recent.at_poll_point(10, pc::PollPoint::frame_shown);
  EXPECT_EQ(recent.first_step(), 10u);
}

// The program's binding is each thread's own: two sessions at once on two threads end with the
// machine each ends with alone.
TEST(PastClip, TwoMachinesRunAtOnceOnTwoThreads) {
  auto machine_after = [](const std::string& script) {
    std::istringstream in(script);
    HeadlessHost host({.script = parse_script(in, "test"), .steps = 2000});
    pc::Pc pc;
    pc.dos.set_directory(ZORBAN_DATA_DIR);
    auto memory = std::make_unique<zorban::ProgramMemory>();
    run_headless_program(pc, host, *memory);
    return machine_crc(capture_machine(pc, *memory));
  };
  const std::string walks[] = {"10 press P\n1500 release P\n", "10 press O\n900 release O\n"};
  std::uint32_t alone[2] = {machine_after(walks[0]), machine_after(walks[1])};
  std::uint32_t together[2] = {};
  std::thread other([&] { together[1] = machine_after(walks[1]); });
  together[0] = machine_after(walks[0]);
  other.join();
  EXPECT_EQ(together[0], alone[0]);
  EXPECT_EQ(together[1], alone[1]);
}

}  // namespace
}  // namespace host
