// Clips made by the headless binary, decoded by FFmpeg's own tools (ffprobe, ffmpeg).

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/temp_dir.h"

namespace clip_e2e {
namespace {

namespace fs = std::filesystem;

struct Result {
  int status;
  std::string output;
};

// The command's status and standard output; standard error goes to `errors`.
Result run(const std::string& command, const fs::path& errors) {
  std::string full = "timeout 120 " + command + " 2>" + errors.string();
  FILE* pipe = ::popen(full.c_str(), "r");
  std::string output;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    output.append(buffer, n);
  int raw = ::pclose(pipe);
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, output};
}

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string script(const char* name) {
  return std::string(ZORBAN_SOURCE_DIR) + "/tests/e2e/" + name;
}

class Clips : public ::testing::Test {
 protected:
  Result zorban(const std::string& arguments) {
    Result r = run(std::string(ZORBAN_HEADLESS) + " " + arguments, dir.path() / "stderr.txt");
    r.output = read(dir.path() / "stderr.txt");
    return r;
  }

  // ffprobe's entries of the clip's stream, decoding every frame to count them.
  std::map<std::string, std::string> probe(const fs::path& clip) {
    Result r =
        run("ffprobe -v error -select_streams v -count_frames -show_entries "
            "stream=codec_name,pix_fmt,width,height,r_frame_rate,nb_read_frames "
            "-of default=noprint_wrappers=1 " +
                clip.string(),
            dir.path() / "ffprobe.txt");
    EXPECT_EQ(r.status, 0) << read(dir.path() / "ffprobe.txt");
    std::map<std::string, std::string> entries;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
      std::size_t equals = line.find('=');
      if (equals != std::string::npos) entries[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return entries;
  }

  // Frame `index` of the clip, or a picture file, as RGB bytes.
  std::string rgb(const fs::path& file, int index = 0) {
    fs::path out = dir.path() / "frame.rgb";
    Result r =
        run("ffmpeg -v error -y -i " + file.string() + " -vf 'select=eq(n\\," +
                std::to_string(index) + ")' -frames:v 1 -f rawvideo -pix_fmt rgb24 " + out.string(),
            dir.path() / "ffmpeg.txt");
    EXPECT_EQ(r.status, 0) << read(dir.path() / "ffmpeg.txt");
    return read(out);
  }

  testing_support::TempDir dir;
};

// The rate ffprobe gives ("35043/500") as numerator and denominator.
std::pair<long, long> fraction(const std::string& rate) {
  std::size_t slash = rate.find('/');
  return {std::stol(rate.substr(0, slash)), std::stol(rate.substr(slash + 1))};
}

TEST_F(Clips, EachFormatHoldsAFrameAForEachRetraceAt70086PerThousandSeconds) {
  struct Case {
    const char* file;
    const char* codec;
    const char* pixels;
    const char* options;
  };
  const Case cases[] = {
      {"walk.mp4", "h264", "yuv420p", ""},
      {"walk.webm", "vp9", "yuv420p", ""},
      {"exact.mp4", "h264", "gbrp", "--video-lossless"},
      {"exact.webm", "vp9", "gbrp", "--video-lossless"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fs::path clip = dir.path() / c.file;
    // Frames 0 to 40 are shown, one a retrace.
    Result r = zorban("--script " + script("p_held.txt") + " --steps 40 --video " + clip.string() +
                      " " + c.options);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "") << "no progress off a terminal";
    auto entries = probe(clip);
    EXPECT_EQ(entries["codec_name"], c.codec);
    EXPECT_EQ(entries["pix_fmt"], c.pixels);
    EXPECT_EQ(entries["width"] + "x" + entries["height"], "1600x1200");
    EXPECT_EQ(entries["nb_read_frames"], "41");
    if (std::string(c.file).ends_with(".mp4")) {
      auto [num, den] = fraction(entries["r_frame_rate"]);
      EXPECT_EQ(num * 1000, den * 70086) << "exactly 70.086 a second";
    }
  }
}

TEST_F(Clips, WebmFramesAreAtTheirRetracesToTheMillisecond) {
  fs::path clip = dir.path() / "walk.webm";
  ASSERT_EQ(zorban("--steps 40 --video " + clip.string()).status, 0);
  Result r =
      run("ffprobe -v error -select_streams v -show_entries frame=pts -of csv=p=0 " + clip.string(),
          dir.path() / "ffprobe.txt");
  ASSERT_EQ(r.status, 0);
  std::vector<long> pts;
  for (std::size_t at = 0; at < r.output.size();) {
    std::size_t end = r.output.find('\n', at);
    pts.push_back(std::stol(r.output.substr(at, end - at)));
    at = end + 1;
  }
  ASSERT_EQ(pts.size(), 41u);
  for (long k = 0; k < 41; ++k) EXPECT_EQ(pts[k], (k * 1000 * 1000 + 35043) / 70086) << k;
}

// F12 at step 10, let go at step 40: frames 0 to 10 at retraces 0 to 10, then 30 passes of
// the wait for F12's release, 1 ms each (30 ms, 2.10 retraces, ending after retrace 12), during
// which frame 10 stays on view; frame 41, the first of edit mode, at retrace 13; frames 42 to
// 60 at 14 to 32.
constexpr const char* kF12Held = "10 press F12\n40 release F12\n";
constexpr int kFramesOfF12Run = 33;
constexpr int kRetraceOfStep41 = 13;

TEST_F(Clips, AKeyWaitRepeatsTheFrameOnViewForTheRetracesItLasts) {
  fs::path input = dir.path() / "f12.txt", clip = dir.path() / "f12.mp4";
  std::ofstream(input) << kF12Held;
  Result r = zorban("--script " + input.string() + " --steps 60 --video " + clip.string());
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(probe(clip)["nb_read_frames"], std::to_string(kFramesOfF12Run));
}

TEST_F(Clips, ALosslessFrameIsTheDumpOfItsStepEnlargedFiveBySix) {
  fs::path input = dir.path() / "f12.txt", png = dir.path() / "step41.png";
  std::ofstream(input) << kF12Held;
  ASSERT_EQ(zorban("--script " + input.string() + " --steps 41 --dump-png " + png.string()).status,
            0);
  std::string dump = rgb(png);
  ASSERT_EQ(dump.size(), 320u * 200 * 3);
  for (const char* name : {"exact.mp4", "exact.webm"}) {
    SCOPED_TRACE(name);
    fs::path clip = dir.path() / name;
    Result r = zorban("--script " + input.string() + " --steps 60 --video " + clip.string() +
                      " --video-lossless");
    ASSERT_EQ(r.status, 0) << r.output;
    std::string frame = rgb(clip, kRetraceOfStep41);
    ASSERT_EQ(frame.size(), 1600u * 1200 * 3);
    int wrong = 0;
    for (int y = 0; y < 1200; ++y) {
      for (int x = 0; x < 1600; ++x) {
        std::size_t at = (std::size_t(y) * 1600 + x) * 3;
        std::size_t from = (std::size_t(y / 6) * 320 + x / 5) * 3;
        wrong += frame.compare(at, 3, dump, from, 3) != 0;
      }
    }
    EXPECT_EQ(wrong, 0);
    // The frame before is still play mode's last (frame 10), which differs.
    EXPECT_NE(rgb(clip, kRetraceOfStep41 - 1), frame);
  }
}

TEST_F(Clips, TheScreensAreLaidOutAsInTheWindow) {
  struct Case {
    const char* options;
    const char* size;
  };
  const Case cases[] = {
      {"--video-screens game", "1600x1200"},
      {"--video-screens text", "1600x1200"},
      {"--video-screens both", "3240x1200"},  // two panes of 1600 and the gap between them
      {"--video-screens both --video-size 1280x480", "1280x480"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    fs::path clip = dir.path() / "c.mp4";
    Result r = zorban("--steps 2 --video " + clip.string() + " " + c.options);
    ASSERT_EQ(r.status, 0) << r.output;
    auto entries = probe(clip);
    EXPECT_EQ(entries["width"] + "x" + entries["height"], c.size);
  }
}

TEST_F(Clips, TheTextScreenShowsWhatTheProgramWrote) {
  fs::path input = dir.path() / "f12.txt", clip = dir.path() / "text.mp4";
  std::ofstream(input) << kF12Held;
  ASSERT_EQ(zorban("--script " + input.string() + " --steps 60 --video " + clip.string() +
                   " --video-screens text --video-lossless")
                .status,
            0);
  // Play mode writes nothing there; F12's menu does.
  std::string before = rgb(clip, 5);
  EXPECT_EQ(rgb(clip, 6), before);
  std::string menu = rgb(clip, kFramesOfF12Run - 1);
  std::size_t changed = 0;
  for (std::size_t i = 0; i < menu.size(); ++i) changed += menu[i] != before[i];
  EXPECT_GT(changed, 10000u);
}

TEST_F(Clips, ABadClipIsRefusedBeforeTheRunAndWritesNothing) {
  struct Case {
    const char* options;
    const char* message;
  };
  const Case cases[] = {
      {"--video CLIP.avi", "must end in .mp4 (H.264) or .webm (VP9)"},
      {"--video CLIP.mp4 --video-size 1601x1200", "width and height must be even"},
      {"--video CLIP.mp4 --video-size 32x32", "from 64x64 to 7680x4320"},
      {"--video CLIP.mp4 --video-size wide", "give it as WxH"},
      {"--video CLIP.mp4 --video-screens all", "--video-screens"},
      {"--video-size 800x600", "requires --video"},
      {"--video DIR/none/c.mp4", "no folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    std::string options = c.options;
    for (auto [from, to] : {std::pair<std::string, std::string>{"CLIP", "clip"}, {"DIR", ""}}) {
      for (std::size_t at; (at = options.find(from)) != std::string::npos;)
        options.replace(at, from.size(), (dir.path() / to).string());
    }
    Result r = zorban("--steps 5 " + options);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.output.find(c.message), std::string::npos) << r.output;
    for (const auto& entry : fs::directory_iterator(dir.path()))
      EXPECT_EQ(entry.path().filename(), "stderr.txt");
  }
}

TEST_F(Clips, AProgramWithoutItsModuleSaysSoBeforeTheRun) {
  // Elsewhere the program looks for the module in ../lib/ARCH/zorban, where there is none.
  fs::path program = dir.path() / "bin" / "zorban-headless";
  fs::create_directories(program.parent_path());
  fs::copy_file(ZORBAN_HEADLESS, program);
  Result r = run(program.string() + " --steps 5 --video " + (dir.path() / "c.mp4").string(),
                 dir.path() / "stderr.txt");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(read(dir.path() / "stderr.txt").find("cannot make clips: the module"),
            std::string::npos)
      << read(dir.path() / "stderr.txt");
  EXPECT_FALSE(fs::exists(dir.path() / "c.mp4"));
  EXPECT_EQ(run(program.string() + " --steps 5", dir.path() / "stderr.txt").status, 0)
      << "a run without a clip needs no module";
}

TEST_F(Clips, AStopSignalEndsTheRunAndLeavesTheOldFileAsItWas) {
  fs::path clip = dir.path() / "clip.mp4";
  std::ofstream(clip) << "the user's";
  // Half a second into a run of an hour's frames.
  Result r = run("sh -c '" + std::string(ZORBAN_HEADLESS) + " --steps 252000 --video " +
                     clip.string() + " & sleep 0.5; kill -TERM $!; wait $!'",
                 dir.path() / "stderr.txt");
  EXPECT_EQ(r.status, 128 + 15);
  EXPECT_NE(read(dir.path() / "stderr.txt").find("stopped by signal 15 at step"),
            std::string::npos);
  EXPECT_EQ(read(clip), "the user's");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"clip.mp4", "stderr.txt"}));
}

}  // namespace
}  // namespace clip_e2e
