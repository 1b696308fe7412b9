// Snapshots taken at points where the program's flow differs (play, the menu, a dialog's key
// wait, a drag), saved to bytes and resumed: the resumed run equals the uninterrupted one.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>

#include "host/common/runs/run_program.h"
#include "host/common/snapshots/snapshot.h"
#include "host/headless/headless_host.h"
#include "tests/soak/random_user.h"

namespace host {
namespace {

// The headless host, watched: the machine's CRC after every step the host takes, and the
// kind of each poll point.
class Watched : public pc::Host {
 public:
  Watched(HeadlessHost::Config config, zorban::ProgramMemory& memory)
      : inner(std::move(config)), memory_(memory) {}
  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override {
    inner.at_poll_point(pc, point);
    if (inner.step() < inner.session().first_step()) return;
    crcs[inner.step()] = machine_crc(capture_machine(pc, memory_));
    points[inner.step()] = point;
  }

  HeadlessHost inner;
  std::map<std::uint32_t, std::uint32_t> crcs;
  std::map<std::uint32_t, pc::PollPoint> points;

 private:
  zorban::ProgramMemory& memory_;
};

struct WatchedRun {
  std::unique_ptr<pc::Pc> pc = std::make_unique<pc::Pc>();
  std::unique_ptr<zorban::ProgramMemory> memory = std::make_unique<zorban::ProgramMemory>();
  std::unique_ptr<Watched> host;

  WatchedRun(const std::string& script, std::uint32_t steps, Session::Config session) {
    pc->dos.set_directory(ZORBAN_DATA_DIR);
    std::istringstream in(script);
    host = std::make_unique<Watched>(
        HeadlessHost::Config{
            .script = parse_script(in, "test"), .steps = steps, .session = std::move(session)},
        *memory);
    host->inner.attach(*memory);
    try {
      run_program(*pc, host.get(), *memory);
    } catch (const StepsReached&) {
    }
  }
};

struct Case {
  const char* name;
  const char* script;       // or "@NAME": the end-to-end script of that name
  std::uint32_t from_step;  // the snapshot is taken at the first poll point of this kind
  pc::PollPoint point;
  std::uint32_t more_steps;
};

// clang-format off
const Case kCases[] = {
  // name          script                                                     from kind                        more
  {"play",         "0 press P\n30 release P\n40 press O\n",                    20,  pc::PollPoint::frame_shown,  40},
  {"menu",         "1 press F12\n2 release F12\n5 press Down\n6 release Down\n", 4, pc::PollPoint::frame_shown,  20},
  {"dialog_wait",  "1 press F12\n2 release F12\n5 press Enter\n10 mouse 40 40 none\n"
                   "12 mouse 60 40 left\n30 release Enter\n", 15,                   pc::PollPoint::key_wait,     30},
  // Mouse events given in a key wait are still queued at the frame that ends it.
  {"after_wait",   "1 press F12\n2 release F12\n5 press Enter\n10 mouse 40 40 none\n"
                   "12 mouse 60 40 left\n30 release Enter\n", 30,                   pc::PollPoint::frame_shown,  20},
  // The editing session's drag of a new platform, between the press at 40 and the release at 44.
  {"mid_drag",     "@editor_session.txt",                                       41, pc::PollPoint::frame_shown,  40},
};
// clang-format on

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

std::string script_text(const char* script) {
  if (script[0] != '@') return script;
  std::ifstream in(std::string(ZORBAN_SOURCE_DIR) + "/tests/e2e/" + (script + 1));
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class Resume : public ::testing::TestWithParam<Case> {};

TEST_P(Resume, RunsOnAsTheUninterruptedRunAtEveryStep) {
  Case c = GetParam();
  std::string script = script_text(c.script);
  c.script = script.c_str();
  WatchedRun probe(c.script, c.from_step + c.more_steps, {});
  std::uint32_t k = c.from_step;
  while (probe.host->points.at(k) != c.point) ++k;
  std::uint32_t end = k + c.more_steps;
  WatchedRun whole(c.script, end, {});

  WatchedRun first(c.script, k, {.keep_snapshots = true});
  Snapshot taken = first.host->inner.session().snapshot(*first.pc, *first.memory);
  EXPECT_EQ(taken.step, k);
  if (c.point == pc::PollPoint::key_wait) {
    EXPECT_LT(taken.frame_step, k);
    EXPECT_FALSE(taken.input.empty());
  } else {
    EXPECT_EQ(taken.frame_step, k);
  }
  std::vector<std::uint8_t> bytes = encode_snapshot(taken);
  WatchedRun resumed(c.script, end, {.resume = decode_snapshot(bytes)});

  EXPECT_EQ(resumed.host->crcs.begin()->first, k);
  for (std::uint32_t s = k; s < end; ++s) {
    ASSERT_EQ(resumed.host->crcs.at(s), whole.host->crcs.at(s)) << "step " << s;
  }
  EXPECT_EQ(capture_machine(*resumed.pc, *resumed.memory),
            capture_machine(*whole.pc, *whole.memory));
}

// The soak's random user (keys held, typing, drags, clicks with Shift or Backspace) gives the
// input; snapshots inside a key wait and at a frame resume as the run that never stopped.
TEST(ResumeRandomUser, RunsOnAsTheUninterruptedRun) {
  constexpr std::uint32_t kSteps = 420;
  soak::RandomUser user(3);
  std::string script;
  for (std::uint32_t step = 0; step < kSteps; ++step) {
    for (const std::string& line : user.step()) script += std::to_string(step) + " " + line + "\n";
  }
  WatchedRun whole(script, kSteps, {});
  std::vector<std::uint32_t> at;
  for (pc::PollPoint point : {pc::PollPoint::key_wait, pc::PollPoint::frame_shown}) {
    auto it = std::ranges::find_if(
        whole.host->points, [point](const auto& p) { return p.first >= 150 && p.second == point; });
    ASSERT_NE(it, whole.host->points.end());
    at.push_back(it->first);
  }
  for (std::uint32_t k : at) {
    SCOPED_TRACE(k);
    WatchedRun first(script, k, {.keep_snapshots = true});
    Snapshot taken = first.host->inner.session().snapshot(*first.pc, *first.memory);
    WatchedRun resumed(script, kSteps, {.resume = decode_snapshot(encode_snapshot(taken))});
    for (std::uint32_t s = k; s < kSteps; ++s) {
      ASSERT_EQ(resumed.host->crcs.at(s), whole.host->crcs.at(s)) << "step " << s;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Points, Resume, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace host
