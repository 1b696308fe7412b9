// Recordings: the input a run was given comes back as a script at the same poll points, under
// a header that only the same build and start may replay.

#include "host/common/runs/recording.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "host/common/snapshots/machine_image.h"
#include "host/common/snapshots/program_identity.h"
#include "host/headless/headless_host.h"
#include "tests/temp_dir.h"

namespace host {
namespace {

// The recording is compared with this text byte for byte, so it must stay as the writer would
// spell it: steps in ascending order, key names in their written form, one blank between words.
// Three of its lines lie at step 17 or later, which the snapshot test relies on.
constexpr const char* kInput =
    "0 press P\n9 release P\n12 press F12\n13 release F12\n16 mouse 30 40 left\n"
    "17 press 0xE01D\n18 mouse 31 41 none\n19 release 0xE01D\n";

struct Recorded {
  std::string text;
  std::optional<Snapshot> at_step;
};

// Runs kInput to the step (from the snapshot when given), recording into path; keeps a
// snapshot at the end.
Recorded record(const std::string& path, const std::optional<Snapshot>& from,
                std::uint32_t steps = 25) {
  // The writer comes before the host because the host's callback holds a reference to it. The name
  // at.snap only goes into the header's start line, and no file of that name is made here; without
  // a snapshot the header says fresh instead.
  RecordingWriter writer(path, {from, "at.snap"});
  std::istringstream in(kInput);
  // The whole script is given even to a resumed run. Lines before the snapshot's step are not
  // delivered again, so they do not reach the callback.
  HeadlessHost host({.script = parse_script(in, "input"),
                     .steps = steps,
                     .session = {.resume = from,
                                 .keep_snapshots = true,
                                 .on_input = [&writer](std::uint32_t step, const InputAction& a) {
                                   writer.record(step, a);
                                 }}});
  pc::Pc pc;
  auto memory = std::make_unique<zorban::ProgramMemory>();
  run_headless_program(pc, host, *memory);
  // The end line is written here, so this must come before the file is read back. The step is
  // taken from the host, which gives 25 for a run of the default length.
  writer.finish(host.step());
  std::ifstream file(path);
  return {std::string(std::istreambuf_iterator<char>(file), {}),
          host.session().snapshot(pc, *memory)};
}

TEST(Recording, HoldsTheInputAtItsStepsUnderItsHeader) {
  testing_support::TempDir dir;
  std::string path = (dir.path() / "fresh.rec").string();
  Recorded r = record(path, std::nullopt);
  EXPECT_EQ(r.text, "# zorban recording\n# program: " + program_identity() + "\n# start: fresh\n" +
                        kInput + "# end: step 25\n");
  EXPECT_NO_THROW(check_recording_start(path, std::nullopt));
}

TEST(Recording, HoldsUndosAndRedosAndReplaysThroughThem) {
  testing_support::TempDir dir;
  std::string path = (dir.path() / "travels.rec").string();
  // One function makes both the recorded run and its replay, so the two differ only in script and
  // writer. A null writer leaves the callback unset. The CRC of the final machine stands for the
  // whole outcome.
  auto machine_after = [](const Script& script, std::uint32_t steps, RecordingWriter* writer) {
    pc::Pc pc;
    auto memory = std::make_unique<zorban::ProgramMemory>();
    // The undo and redo lines need a history to travel through, so both runs must keep one.
    Session::Config session{.keep_history = true};
    if (writer) {
      session.on_input = [writer](std::uint32_t step, const InputAction& a) {
        writer->record(step, a);
      };
    }
    HeadlessHost host({.script = script, .steps = steps, .session = session});
    run_headless_program(pc, host, *memory);
    return machine_crc(capture_machine(pc, *memory));
  };
  // At step 40 the press is written before the undo, yet the parser puts the undo first. The
  // recording therefore holds "40 undo" and then "40 press O", the order in which they took
  // effect.
  std::istringstream in("10 press P\n30 release P\n40 press O\n40 undo\n50 redo\n60 undo\n");
  RecordingWriter writer(path, {});
  std::uint32_t recorded = machine_after(parse_script(in, "input"), 70, &writer);
  writer.finish(70);
  std::ifstream file(path);
  std::string text(std::istreambuf_iterator<char>(file), {});
  EXPECT_NE(text.find("\n40 undo\n40 press O\n50 redo\n60 undo\n# end: step 70\n"),
            std::string::npos)
      << text;
  Script replay = load_script(path);
  // The replay takes its length from the recording's own end line, here 70, so it stops where the
  // recorded run did.
  EXPECT_EQ(machine_after(replay, *replay.end_step(), nullptr), recorded);
}

TEST(Recording, FromASnapshotHoldsOnlyTheStepsAfterIt) {
  testing_support::TempDir dir;
  // A run of 17 steps stops before the input of step 17 is given. That is why the recording
  // resumed from this snapshot begins with the press at 17 and lacks the lines for 0 to 16.
  Snapshot at_17 = *record((dir.path() / "a.rec").string(), std::nullopt, 17).at_step;
  std::string path = (dir.path() / "b.rec").string();
  Recorded r = record(path, at_17);
  // Eight hexadecimal digits and the terminating zero.
  char machine[9];
  std::snprintf(machine, sizeof machine, "%08X", unsigned(at_17.machine_crc));
  EXPECT_EQ(r.text, "# zorban recording\n# program: " + program_identity() +
                        "\n# start: snapshot at.snap step 17 machine " + machine +
                        "\n17 press 0xE01D\n18 mouse 31 41 none\n19 release 0xE01D\n"
                        "# end: step 25\n");
  EXPECT_NO_THROW(check_recording_start(path, at_17));
  EXPECT_THROW(check_recording_start(path, std::nullopt), RecordingError);
  // One flipped bit in the CRC, with the step still 17, shows that the header's machine value is
  // compared and not just the step.
  Snapshot other = at_17;
  other.machine_crc ^= 1;
  EXPECT_THROW(check_recording_start(path, other), RecordingError);
}

TEST(Recording, OnlyTheSameBuildAndStartReplayIt) {
  testing_support::TempDir dir;
  // The name also serves as the file's name in the temporary directory, so it has to be unique and
  // fit for a path.
  struct Case {
    const char* name;
    std::string text;
    bool from_snapshot;
    const char* message;  // empty: accepted
  };
  const Case cases[] = {
      {"plain_script", "1 press P\n", true, ""},
      {"fresh_given_a_snapshot",
       "# zorban recording\n# program: " + program_identity() + "\n# start: fresh\n", true,
       "recorded from a fresh start, not from the snapshot given"},
      {"other_build",
       "# zorban recording\n# program: zorban 0.0.1 layout 00000000\n# start: fresh\n", false,
       "recorded by another build of the program ('zorban 0.0.1 layout 00000000'"},
      {"no_start", "# zorban recording\n1 press P\n", false,
       "a recording without its program and start lines"},
  };
  // A default snapshot is enough, since these cases turn on whether one is given and not on what
  // it holds.
  Snapshot any;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path = (dir.path() / c.name).string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the check opens it.
    std::ofstream(path) << c.text;
    std::optional<Snapshot> resume;
    if (c.from_snapshot) resume = any;
    try {
      check_recording_start(path, resume);
      EXPECT_STREQ(c.message, "");
    } catch (const RecordingError& e) {
      // Searching backwards from position 0 can match only at the start, so this requires the
      // message to begin with the path.
      EXPECT_EQ(std::string(e.what()).rfind(path + ": ", 0), 0u) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // An empty message is found in every string, so the search above would pass for a case that
      // should have been accepted. This line makes such a throw fail.
      EXPECT_STRNE(c.message, "");
    }
  }
}

}  // namespace
}  // namespace host
