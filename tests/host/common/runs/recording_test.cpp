// Recordings: the input a run was given comes back as a script at the same poll points, under
// a header that only the same build and start may replay, with the machine's checkpoints.

#include "host/common/runs/recording.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "host/common/files/crc32.h"
#include "host/common/runs/checkpoints.h"
#include "host/common/snapshots/code_digest.h"
#include "host/common/snapshots/machine_image.h"
#include "host/common/snapshots/program_identity.h"
#include "host/headless/headless_host.h"

namespace host {
namespace {

// The lines stand in step order and in the exact spelling the writer gives back, because the first
// test compares them with the recording character for character. A left button goes down at step
// 16 and up at 18, so a snapshot at 17 falls inside a held button.
constexpr const char* kInput =
    "0 press P\n9 release P\n12 press F12\n13 release F12\n16 mouse 30 40 left\n"
    "17 press 0xE01D\n18 mouse 31 41 none\n19 release 0xE01D\n";

// The name "input" is what the parser and the header check put before their messages, as in
// "input:4: ...".
Script recording_of(const std::string& text) {
  return parse_script_text(text, "input");
}

std::string recording_header(const std::string& start) {
  return "# zorban recording\n# program: " + program_identity() + "\n# code: " + code_digest() +
         "\n# start: " + start + "\n";
}

struct Recorded {
  std::string text;
  Snapshot at_end;
  std::vector<std::uint32_t> crcs;  // the machine's at each step the host took
};

// Runs the script to the step (from the snapshot when given), recording it; keeps a snapshot
// and the machine's CRC at every step.
class RecordingHost : public pc::Host {
 public:
  // The writer appends to the caller's string through a reference, so that string must outlive the
  // host. The same snapshot goes to the writer, which names it in the header as "at.snap", and to
  // the session, which resumes from it; without one, both start fresh.
  RecordingHost(Script script, std::uint32_t steps, const std::optional<Snapshot>& from,
                std::string& text)
      : writer_([&text](const std::string& piece) { text += piece; }, {from, "at.snap"}),
        inner_({.script = std::move(script),
                .steps = steps,
                .session = {.resume = from,
                            .keep_snapshots = true,
                            .keep_history = true,
                            .on_input = [this](std::uint32_t step,
                                               const InputAction& a) { writer_.record(step, a); },
                            .on_checkpoint =
                                [this](std::uint32_t step, std::uint32_t crc) {
                                  writer_.checkpoint(step, crc);
                                }}}) {}
  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override { inner_.at_poll_point(pc, point); }
  RecordingWriter& writer() { return writer_; }
  HeadlessHost& inner() { return inner_; }

 private:
  // Declared before the inner host, so it is built first and destroyed last: the callbacks the
  // inner host holds reach the writer through this object. Swapping the two members would break
  // that order.
  RecordingWriter writer_;
  HeadlessHost inner_;
};

// A run that stops at a step has not yet taken that step's input: kInput run to 17 leaves out the
// press at 17. The tests use such shorter runs to learn the machine's CRC at a step.
Recorded record(const std::string& input, std::uint32_t steps,
                const std::optional<Snapshot>& from = std::nullopt) {
  Recorded r;
  RecordingHost host(recording_of(input), steps, from, r.text);
  pc::Pc pc;
  auto memory = std::make_unique<zorban::ProgramMemory>();
  run_headless_program(pc, host.inner(), *memory);
  // Comes after the run, since it writes the last checkpoint, from the machine as the run left it,
  // and the end line after that.
  host.writer().finish(host.inner().step(), machine_crc(pc, *memory));
  r.at_end = host.inner().session().snapshot(pc, *memory);
  return r;
}

std::string checkpoint(std::uint32_t step, std::uint32_t crc) {
  return "# checkpoint: step " + std::to_string(step) + " machine " + hex32(crc) + "\n";
}

TEST(Recording, HoldsTheInputAtItsStepsUnderItsHeaderWithItsEndsCheckpoint) {
  Recorded r = record(kInput, 25);
  // Step 0's checkpoint is written before step 0's input, so everything ahead of the first input
  // line is the header and that checkpoint.
  std::string first = r.text.substr(0, r.text.find("0 press P"));
  // A run of no steps and no input gives the CRC expected for step 0, so the value needs no
  // constant here.
  EXPECT_EQ(first, recording_header("fresh") + checkpoint(0, record("", 0).at_end.machine_crc));
  EXPECT_EQ(r.text.substr(first.size()),
            std::string(kInput) + checkpoint(25, r.at_end.machine_crc) + "# end: step 25\n");
  // No result means that the recording is accepted without even a warning; a refusal would throw.
  EXPECT_FALSE(check_recording_start(recording_of(r.text), "input", std::nullopt));
}

// A checkpoint every 256 steps holds the machine there, before the step's input; the step's
// undo has gone before it, as a replay takes them.
TEST(Recording, HoldsACheckpointEvery256StepsAfterTheStepsTravels) {
  const std::string input = "10 press P\n300 release P\n512 undo\n512 press O\n600 release O\n";
  Recorded r = record(input, 700);
  Script recorded = recording_of(r.text);
  // Runs the same script afresh, cut off at the step, so the expected CRCs come from separate runs
  // and not from the recording under test.
  auto machine_at = [&input](std::uint32_t step) { return record(input, step).at_end.machine_crc; };
  // The undo at 512 goes back to the machine of the press at 10.
  std::map<std::uint32_t, std::uint32_t> expected{
      {0, machine_at(0)}, {256, machine_at(256)}, {512, machine_at(10)}, {700, machine_at(700)}};
  EXPECT_EQ(recorded.checkpoints(), expected) << r.text;
  // The undo line must stand directly before the checkpoint: with the press of step 512 between
  // them, a replay would compare a machine that already has that input.
  EXPECT_NE(r.text.find("\n512 undo\n# checkpoint: step 512"), std::string::npos) << r.text;
}

// Steps 0 to 16 are already in the snapshot, so the first input line is the press at 17. There is
// no checkpoint at the start either; the header's start line carries that machine's CRC.
TEST(Recording, FromASnapshotHoldsOnlyTheStepsAfterIt) {
  Snapshot at_17 = record(kInput, 17).at_end;
  Recorded r = record(kInput, 25, at_17);
  EXPECT_EQ(r.text,
            recording_header("snapshot at.snap step 17 machine " + hex32(at_17.machine_crc)) +
                "17 press 0xE01D\n18 mouse 31 41 none\n19 release 0xE01D\n" +
                checkpoint(25, r.at_end.machine_crc) + "# end: step 25\n");
  Script recorded = recording_of(r.text);
  EXPECT_FALSE(check_recording_start(recorded, "input", at_17));
  EXPECT_THROW(check_recording_start(recorded, "input", std::nullopt), RecordingError);
  Snapshot other = at_17;
  // Flipping one bit of the CRC leaves the step at 17, so the refusal must come from comparing the
  // machine and not just the step.
  other.machine_crc ^= 1;
  EXPECT_THROW(check_recording_start(recorded, "input", other), RecordingError);
}

// The header is found after blank lines and comments, in any spacing and case, with any line
// end; another code only warns. A file that starts as a recording must hold its header whole.
TEST(Recording, OnlyTheSameBuildAndStartReplayIt) {
  const std::string program = "# program: " + program_identity() + "\n";
  struct Case {
    const char* name;
    std::string text;
    bool from_snapshot;
    const char* message;  // empty: accepted; a warning starts with "warning: "
  };
  const Case cases[] = {
      {"plain_script", "1 press P\n", true, ""},
      {"after_blank_lines_and_comments", "\n\n# made by hand\n" + recording_header("fresh"), false,
       ""},
      {"spacing_and_case",
       "#  ZORBAN   Recording\n#Program :  zorban  0.1.0   LAYOUT " +
           program_identity().substr(program_identity().size() - 8) + "\n#start:FRESH\n",
       false, ""},
      {"crlf",
       "\r\n# zorban recording\r\n# program: " + program_identity() +
           "\r\n# start: fresh\r\n1 press P\r\n# end: step 30\r\n",
       false, ""},
      {"other_code",
       "# zorban recording\n" + program + "# code: 0000000000000000\n# start: fresh\n", false,
       "warning: input: made by another version of the program (code '0000000000000000'"},
      {"fresh_given_a_snapshot", recording_header("fresh"), true,
       "input: recorded from a fresh start, not from the snapshot given"},
      {"other_build",
       "# zorban recording\n# program: zorban 0.0.1 layout 00000000\n# start: fresh\n", false,
       "input: recorded by another build of the program ('zorban 0.0.1 layout 00000000'"},
      {"no_start", "# zorban recording\n" + program + "1 press P\n", false,
       "input: a recording whose header cannot be read: no '# start: ...' line before its input"},
      {"start_after_input", "# zorban recording\n" + program + "1 press P\n# start: fresh\n", false,
       "input:4: the recording's 'start:' line after its input"},
      {"header_without_its_first_line", "\n" + program + "# start: fresh\n1 press P\n", false,
       "input:2: a recording's 'program:' line without the '# zorban recording' line before it"},
      {"first_line_after_input", "1 press P\n# zorban recording\n", false,
       "input:2: '# zorban recording' after the script's input"},
      {"two_starts", recording_header("fresh") + "# start: fresh\n", false,
       "input:5: a second 'start:' line in the recording's header"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<Snapshot> resume;
    // An empty snapshot will do, since the cases that use it turn only on whether one is given: a
    // plain script does not mind, and a fresh recording refuses it.
    if (c.from_snapshot) resume = Snapshot{};
    std::string outcome;
    try {
      // The prefix keeps a warning apart from an error in the one outcome string; an accepted text
      // without a warning leaves it empty.
      if (auto warning = check_recording_start(recording_of(c.text), "input", resume)) {
        outcome = "warning: " + *warning;
      }
    } catch (const std::runtime_error& e) {
      outcome = e.what();
    }
    // Tests only how the outcome starts, since some messages go on with this build's own identity.
    EXPECT_EQ(outcome.rfind(c.message, 0), 0u) << outcome;
    // An empty prefix fits every outcome, so a case that expects silence needs this second check.
    if (std::string(c.message).empty()) {
      EXPECT_EQ(outcome, "");
    }
  }
}

// A replay compares each checkpoint it passes: a recording whose checkpoint does not hold
// stops there, and one whose program ends before the recording's does not pass for whole.
TEST(Recording, AReplayStopsAtTheFirstCheckpointThatDiffers) {
  // This recording has checkpoints at 0, 256, 512 and 600; the changes below are placed between
  // them so that the step where a replay stops is known.
  Recorded r = record("10 press P\n300 release P\n", 600);
  auto replay = [](const std::string& text) -> std::string {
    Script script = recording_of(text);
    std::map<std::uint32_t, std::uint32_t> checked = script.checkpoints();
    HeadlessHost host(
        {.script = script, .steps = script.end_step(), .session = {.checked = checked}});
    pc::Pc pc;
    auto memory = std::make_unique<zorban::ProgramMemory>();
    try {
      run_headless_program(pc, host, *memory);
      // False when the program ended by itself before the recording's last step. The end check is
      // told so, and can then refuse a run whose checkpoints all held up to there.
      bool reached = host.step() == script.end_step();
      check_run_end(checked, reached ? host.step() : host.step() + 1, !reached, pc, *memory);
      return "step " + std::to_string(host.step());
    } catch (const ReplayDiverged& e) {
      return e.what();
    }
  };
  EXPECT_EQ(replay(r.text), "step 600");
  Script recorded = recording_of(r.text);
  std::uint32_t at_512 = recorded.checkpoints().at(512);
  std::string changed = r.text;
  // Only the recorded number changes, in place of its eight hex digits, while the replay still
  // reaches the right machine. The message therefore shows the altered CRC as recorded and the
  // true one as found here.
  changed.replace(changed.find(hex32(at_512)), 8, hex32(at_512 ^ 1));
  EXPECT_EQ(replay(changed), "the replay went another way at step 512 (recorded CRC " +
                                 hex32(at_512 ^ 1) + ", here " + hex32(at_512) + ")");
  std::string other_input = r.text;
  // Releasing P one step early leaves the checkpoint at 256 untouched, as it lies before the
  // change, so 512 is the first that can differ.
  other_input.replace(other_input.find("300 release P"), 13, "299 release P");
  EXPECT_EQ(replay(other_input).rfind("the replay went another way at step 512 ", 0), 0u);
  std::string escaped = r.text;
  // Esc ends the program at 300, before the checkpoint at 512 could be compared, so only the check
  // at the run's end can notice.
  escaped.replace(escaped.find("300 release P"), 13, "300 press Esc");
  EXPECT_EQ(replay(escaped).rfind("the replay went another way at step 300 (the program ended "
                                  "there, and the recording goes on to step 600)",
                                  0),
            0u)
      << replay(escaped);
}

}  // namespace
}  // namespace host
