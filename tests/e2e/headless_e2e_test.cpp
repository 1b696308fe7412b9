// Runs the built game headless, as a user or a tool would.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/common/files/crc32.h"
#include "host/common/snapshots/machine_image.h"
#include "host/common/snapshots/snapshot.h"
#include "src/frame/instance.h"
#include "tests/program_test.h"

namespace {

namespace fs = std::filesystem;

// Runs the built programs as child processes through the shell and judges them by what a user
// could see: exit status, error text and the files they write. A test builds a command line, the
// fixture runs it under a time limit with standard error captured, and the test then parses the
// JSON state or compares bytes. Each test has an empty scratch folder for its inputs and outputs,
// so a file's absence there proves that nothing was written. The snapshot tests chain runs, one
// saving the file that a later one loads, and one of them edits that file in between. Status 0
// means a finished run, 2 a refusal and 3 a fault inside the program.
struct Result {
  int status;
  std::string errors;
};

class Headless : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time apart; the tests within one
    // process reuse the path one after another.
    dir = fs::temp_directory_path() / ("zorban_e2e_" + std::to_string(getpid()));
    // A killed process may have left a folder under the same id, and stale dumps in it would upset
    // the checks that a file does not exist.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Through the headless-only binary, which takes the game's `--headless` command line.
  Result zorban(const std::string& arguments, const fs::path& output = "/dev/null") {
    return run(ZORBAN_HEADLESS, arguments, output);
  }

  // A run that would never end is cut off, so that it fails instead of hanging the suite. It
  // runs in the folder `in` when one is given.
  Result run(const std::string& program, const std::string& arguments,
             const fs::path& output = "/dev/null", const fs::path& in = {}) {
    fs::path errors = dir / "stderr.txt";
    std::string command = (in.empty() ? "" : "cd " + in.string() + " && ") + "timeout 120 " +
                          program + " " + arguments + " 2>" + errors.string() + " >" +
                          output.string();
    int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read(errors)};
  }

  static std::string read(const fs::path& path) {
    // Binary mode keeps a raw dump's bytes unchanged. A file that cannot be opened reads as an
    // empty string, so a comparison of two reads needs a check of status or size beside it.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  static std::string script(const char* name) {
    return std::string(ZORBAN_SOURCE_DIR) + "/tests/e2e/" + name;
  }

  fs::path dir;
};

TEST_F(Headless, EscapeAtStepFiveExitsWithZeroAtThatStep) {
  // Without --steps, the script's Esc is the only thing that ends this run.
  Result r = zorban("--headless --script " + script("escape_at_step_5.txt") + " --dump-state " +
                    (dir / "s.json").string());
  EXPECT_EQ(r.status, 0) << r.errors;
  auto state = nlohmann::json::parse(read(dir / "s.json"));
  EXPECT_EQ(state["step"], 5);
}

TEST_F(Headless, AScriptsEndLineEndsTheRunWithoutSteps) {
  fs::path input = dir / "ends.txt", state = dir / "s.json";
  // The temporary stream closes at the end of the statement, so the whole script is on disk before
  // the program starts.
  std::ofstream(input) << "5 press P\n# end: step 20\n";
  Result r = zorban("--headless --script " + input.string() + " --dump-state " + state.string());
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(nlohmann::json::parse(read(state))["step"], 20);
  // The same script with a smaller limit: 9 instead of 20 in the state shows which of the two
  // wins.
  r = zorban("--headless --script " + input.string() + " --steps 9 --dump-state " + state.string());
  ASSERT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(nlohmann::json::parse(read(state))["step"], 9) << "--steps goes before the end line";
}

TEST_F(Headless, MalformedScriptLineIsBadUsageAndNothingRuns) {
  fs::path state = dir / "s.json";
  Result r =
      zorban("--headless --script " + script("malformed.txt") + " --dump-state " + state.string());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.errors.find("malformed.txt:3:"), std::string::npos) << r.errors;
  EXPECT_FALSE(fs::exists(state));
}

TEST_F(Headless, StepsThreeDumpsEveryPicture) {
  fs::path png = dir / "a.png", raw = dir / "r.raw", text = dir / "t.txt", state = dir / "s.json";
  Result r = zorban("--headless --steps 3 --dump-png " + png.string() + " --dump-raw " +
                    raw.string() + " --dump-text " + text.string() + " --dump-state " +
                    state.string() + " --dump-every 2 " + (dir / "every").string());
  ASSERT_EQ(r.status, 0) << r.errors;

  std::string p = read(png);
  // Guards the indexing below, which reaches byte 23.
  ASSERT_GT(p.size(), 24u);
  EXPECT_EQ(p.substr(1, 3), "PNG");
  // A PNG has an 8-byte signature, then the header chunk's 4-byte length and 4-byte type, so the
  // big-endian width fills bytes 16 to 19 and the height bytes 20 to 23. The low two bytes are
  // enough: 1 * 256 + 64 = 320 and 0 * 256 + 200 = 200.
  EXPECT_EQ(std::uint8_t(p[18]) * 256 + std::uint8_t(p[19]), 320);
  EXPECT_EQ(std::uint8_t(p[22]) * 256 + std::uint8_t(p[23]), 200);
  // One byte for each of the 320 * 200 pixels.
  EXPECT_EQ(fs::file_size(raw), 64000u);
  std::string t = read(text);
  // The text screen has 25 rows, each ended by a newline.
  EXPECT_EQ(std::count(t.begin(), t.end(), '\n'), 25);

  auto s = nlohmann::json::parse(read(state));
  EXPECT_EQ(s["step"], 3);
  EXPECT_EQ(s["mapx"], 0);
  EXPECT_EQ(s["mapy"], 0);
  EXPECT_TRUE(s.contains("page"));
  // With no input in three steps, the layers still stand at their starting positions.
  const std::pair<const char*, std::pair<int, int>> layers[] = {
      {"map1", {0, 64}}, {"map2", {0, 24}}, {"map3", {0, 32}}, {"map4", {0, 0}}};
  for (const auto& [name, position] : layers) {
    SCOPED_TRACE(name);
    EXPECT_EQ(s["layers"][name]["nX"], position.first);
    EXPECT_EQ(s["layers"][name]["nY"], position.second);
  }

  // Step 0 counts as a multiple of K, so three steps with K = 2 give pictures 0 and 2 but not 1.
  // The name is the step number padded to six digits.
  EXPECT_TRUE(fs::exists(dir / "every" / "000000.png"));
  EXPECT_TRUE(fs::exists(dir / "every" / "000002.png"));
  EXPECT_FALSE(fs::exists(dir / "every" / "000001.png"));
}

struct Usage {
  std::string arguments;
  int status;
  std::string error;  // a part of the message
};

TEST_F(Headless, Crc32PrintsTheLineOfTheRawDumpAtTheEnd) {
  fs::path out = dir / "out.txt";
  // Calls the shell directly, since only standard output matters here and the run is short.
  std::string command = std::string(ZORBAN_GAME) + " --headless --steps 30 --crc32 --dump-raw " +
                        (dir / "page.raw").string() + " >" + out.string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::string raw = read(dir / "page.raw");
  // Eight hexadecimal digits and the terminating zero; %08x pads a small value, so 0x1a2b becomes
  // 00001a2b.
  char crc[9];
  std::snprintf(
      crc, sizeof crc, "%08x",
      unsigned(host::crc32({reinterpret_cast<const std::uint8_t*>(raw.data()), raw.size()})));
  // The whole output is compared, so any further line on standard output fails the test. The CRC
  // is computed here from the dumped file, which ties the printed line to the dump's bytes.
  EXPECT_EQ(read(out), std::string("zorban step 30 crc32 ") + crc + "\n");
}

// A million steps take seconds, and end with the dumps' own errors: such a refusal comes
// before the run, with a message of its own.
TEST_F(Headless, BadUsageExitsWithTwo) {
  const std::string never = "--headless --steps 1000000 ";
  const Usage cases[] = {
      {"--help", 0, ""},
      {"--headless --bogus", 2, "unknown option --bogus\n"},
      {"--headless --step 3", 2, "unknown option --step (did you mean --steps?)"},
      {"--headles --steps 3", 2, "unknown option --headles (did you mean --headless?)"},
      {"--headless --steps -1", 2, "--steps"},
      {"--headless --steps", 2, "--steps"},
      {"--headless --dump-every 0 x", 2, "K must be at least 1"},
      {"--headless --script /nonexistent.txt", 2, "/nonexistent.txt"},
      {"--headless --dir /nonexistent", 2, "/nonexistent"},
      {"--headless", 2, "give --steps, or a script that presses Esc"},
      {"--headless --script " + script("p_held.txt"), 2, "a script that presses Esc"},
      {"--headless --steps 0 --dump-state ''", 2, "an empty name"},
      {"--headless --steps 0 --dump-every 1 ''", 2, "DIR is empty"},
      {never + "--dump-png /nonexistent/a.png", 2, "no folder '/nonexistent'"},
      {never + "--dump-raw " + dir.string(), 2, "it is a folder"},
      {never + "--dump-text " + script("p_held.txt") + "/t.txt", 2, "is not a folder"},
      {never + "--dump-every 1 " + script("p_held.txt"), 2, "cannot make the folder"},
      {"--headless --steps 0 --load-state ''", 2, "an empty name"},
  };
  // Both programs go through the same rows, so their messages and statuses cannot drift apart.
  for (const char* program : {ZORBAN_GAME, ZORBAN_HEADLESS}) {
    for (const Usage& c : cases) {
      SCOPED_TRACE(std::string(program) + " " + c.arguments);
      Result r = run(program, c.arguments);
      EXPECT_EQ(r.status, c.status) << r.errors;
      // The expected text may stand anywhere in the errors, which leaves the wording around it
      // free to change.
      EXPECT_NE(r.errors.find(c.error), std::string::npos) << r.errors;
    }
  }
  // The game opens its window without --headless: the options only a headless run honours are
  // refused, and the window's dumps are checked before it opens.
  const Usage window_cases[] = {
      {"--steps 3", 2, "--steps requires --headless"},
      {"--crc32", 2, "--crc32 requires --headless"},
      {"--dump-png /nonexistent/a.png", 2, "no folder '/nonexistent'"},
      {"--script " + script("escape_at_step_5.txt"), 2, "--script requires --headless"},
      {"--dump-every 1 x", 2, "--dump-every requires --headless"},
      {"--scalling nearest", 2, "unknown option --scalling (did you mean --scaling?)"},
  };
  for (const Usage& c : window_cases) {
    SCOPED_TRACE(c.arguments);
    Result r = run(ZORBAN_GAME, c.arguments);
    EXPECT_EQ(r.status, c.status) << r.errors;
    EXPECT_NE(r.errors.find(c.error), std::string::npos) << r.errors;
  }
}

// The window's options come first, the headless ones under their heading, and no option shows
// the parser's type tags.
TEST_F(Headless, HelpListsTheWindowFirstWithoutTypeTags) {
  for (const char* program : {ZORBAN_GAME, ZORBAN_HEADLESS}) {
    SCOPED_TRACE(program);
    fs::path out = dir / "help.txt";
    ASSERT_EQ(run(program, "--help", out).status, 0);
    std::string help = read(out);
    // Traces of how the parser describes an option by default; one of them showing up means an
    // option's help text was not overridden.
    for (const char* tag : {"TEXT", "UINT", "Needs:", ":FILE", ":DIR", "DIR="}) {
      EXPECT_EQ(help.find(tag), std::string::npos) << tag << " in\n" << help;
    }
    for (const char* option : {"--script FILE", "--steps N", "--dump-every K DIR", "--dir DIR"}) {
      EXPECT_NE(help.find(option), std::string::npos) << option << " not in\n" << help;
    }
  }
  fs::path out = dir / "help.txt";
  ASSERT_EQ(run(ZORBAN_GAME, "--help", out).status, 0);
  std::string help = read(out);
  // The leading newline ties the match to the start of a line, so the same words inside an
  // option's description do not count as the heading.
  std::size_t fps = help.find("--fps"), heading = help.find("\nHeadless runs"),
              script = help.find("--script");
  EXPECT_LT(fps, heading) << help;
  EXPECT_LT(heading, script) << help;
  // A missing string gives npos, the largest value. A missing --fps or heading therefore fails one
  // of the two comparisons above, but a missing --script would pass them, so it needs its own
  // check.
  EXPECT_NE(script, std::string::npos) << help;
}

TEST_F(Headless, ADumpToStandardOutputIsTheDumpItself) {
  fs::path raw = dir / "r.raw", out = dir / "out.raw";
  Result to_file = zorban("--headless --steps 3 --dump-raw " + raw.string());
  ASSERT_EQ(to_file.status, 0) << to_file.errors;
  // The name "-" sends the dump to standard output, which run() redirects into the file.
  Result to_output = zorban("--headless --steps 3 --dump-raw -", out);
  ASSERT_EQ(to_output.status, 0) << to_output.errors;
  // Two empty files would compare equal, so the size is checked first.
  EXPECT_EQ(read(out).size(), 64000u);
  EXPECT_EQ(read(out), read(raw));
}

TEST_F(Headless, MessagesQuoteInputEscapedAndCut) {
  // The hexadecimal escape ends at the first character that is not a hexadecimal digit, here the
  // bracket, so the name holds one real ESC byte. The single quotes in the command carry it
  // through the shell.
  fs::path bad = dir / "bad\x1b[2J.txt";
  // The key name is far longer than a message should quote: the checks below want its start
  // escaped, its end replaced by dots and the whole message under 300 characters.
  std::ofstream(bad) << "0 press \x1b[31m" << std::string(200, 'k') << "\n";
  Result r = zorban("--headless --steps 1 --script '" + bad.string() + "'");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.errors.find('\x1b'), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("unknown key '\\x1B[31mkkk"), std::string::npos) << r.errors;
  EXPECT_NE(r.errors.find("kkk...'"), std::string::npos) << r.errors;
  EXPECT_LT(r.errors.size(), 300u) << r.errors;
  Result option = zorban("--headless '--bo\x1bgus" + std::string(200, 'g') + "'");
  EXPECT_EQ(option.status, 2);
  EXPECT_EQ(option.errors.find('\x1b'), std::string::npos) << option.errors;
  EXPECT_NE(option.errors.find("--bo\\x1Bgus"), std::string::npos) << option.errors;
  // A file name is treated differently from quoted input: the newline right after it in the
  // expected text shows that it was not shortened, even with a folder name of 100 characters.
  const std::string missing = (dir / std::string(100, 'm') / "script.txt").string();
  Result no_file = zorban("--headless --script " + missing);
  EXPECT_EQ(no_file.status, 2);
  EXPECT_NE(no_file.errors.find(missing + "\n"), std::string::npos) << "a file's name is whole";
}

// The first input acts in frame 1: the standing hero turns, then walks 2 pixels a frame in
// frames 2 to 100; the layers take mapx one frame later.
TEST_F(Headless, HoldingPWalksTheSceneRight) {
  Result r = zorban("--headless --script " + script("p_held.txt") + " --steps 100 --dump-state " +
                    (dir / "s.json").string());
  ASSERT_EQ(r.status, 0) << r.errors;
  auto s = nlohmann::json::parse(read(dir / "s.json"));
  // Frames 2 to 100 are 99 moves of 2 pixels, so mapx is 198 and the hero, who starts at 60,
  // stands at 258.
  EXPECT_EQ(s["mapx"], 198);
  EXPECT_EQ(s["objects"][0]["class"], "PLAYER");
  EXPECT_EQ(s["objects"][0]["nX"], 258);
  EXPECT_EQ(s["objects"][0]["lmMode"], 1);
  EXPECT_EQ(s["objects"][1]["class"], "LEAFPLAT");
  // The layers are one frame behind, at mapx 196: map3 follows it exactly, map2 takes half (98),
  // map1 twice as much (392), and map4 does not move.
  EXPECT_EQ(s["layers"]["map3"]["nX"], 196);
  EXPECT_EQ(s["layers"]["map2"]["nX"], 98);
  EXPECT_EQ(s["layers"]["map1"]["nX"], 392);
  EXPECT_EQ(s["layers"]["map4"]["nX"], 0);
  EXPECT_EQ(s["bEdit"], 0);
}

TEST_F(Headless, HoldingOWrapsMapxBelowZero) {
  Result r = zorban("--headless --script " + script("o_held.txt") + " --steps 100 --dump-state " +
                    (dir / "s.json").string());
  ASSERT_EQ(r.status, 0) << r.errors;
  auto s = nlohmann::json::parse(read(dir / "s.json"));
  // Positions are unsigned 16-bit words, so -198 is stored as 65338, and the hero's 60 - 198 =
  // -138 as 65398.
  EXPECT_EQ(s["mapx"], 65536 - 198);
  EXPECT_EQ(s["objects"][0]["nX"], 65536 + 60 - 198);
  EXPECT_EQ(s["objects"][0]["nReflect"], 0);
  EXPECT_EQ(s["layers"]["map3"]["nX"], 65536 - 196);
  // The halving works on the unsigned word: 65340 / 2 = 32670, not the 65438 that a signed -98
  // would give.
  EXPECT_EQ(s["layers"]["map2"]["nX"], (65536 - 196) / 2);
  EXPECT_EQ(s["layers"]["map1"]["nX"], 65536 - 392);
}

// One run by `zorban --headless`, the other by the headless-only binary.
TEST_F(Headless, TwoRunsOfOneScriptGiveIdenticalDumps) {
  const char* programs[2] = {ZORBAN_GAME, ZORBAN_HEADLESS};
  std::string dumps[2];
  for (int n = 0; n < 2; ++n) {
    // Each program writes to its own files, so the second cannot be judged by what the first left
    // behind.
    fs::path state = dir / ("s" + std::to_string(n) + ".json");
    fs::path raw = dir / ("r" + std::to_string(n) + ".raw");
    Result r = run(programs[n], "--headless --script " + script("p_held.txt") +
                                    " --steps 150 --dump-state " + state.string() + " --dump-raw " +
                                    raw.string());
    ASSERT_EQ(r.status, 0) << r.errors;
    dumps[n] = read(state) + read(raw);
  }
  EXPECT_EQ(dumps[0], dumps[1]);
}

// Snapshots: a run saved at step k and loaded goes on to the same dumps as the run that never
// stopped, with the script's step numbers absolute.
TEST_F(Headless, ASavedAndLoadedRunEndsAsTheUninterruptedOne) {
  std::string session = " --script " + script("editor_session.txt");
  // Gives the options for all three dumps under one base name, so the whole and the loaded run
  // differ only in their file names.
  auto dumps = [&](const std::string& name) {
    return " --dump-state " + (dir / (name + ".json")).string() + " --dump-raw " +
           (dir / (name + ".raw")).string() + " --dump-text " + (dir / (name + ".txt")).string();
  };
  Result whole = zorban("--headless" + session + " --steps 120" + dumps("whole"));
  ASSERT_EQ(whole.status, 0) << whole.errors;
  // Three places to cut the session, each with its own snapshot file, while the loaded run's dumps
  // are overwritten in each round.
  for (const char* k : {"14", "41", "90"}) {
    SCOPED_TRACE(k);
    fs::path snap = dir / (std::string(k) + ".snap");
    Result saved =
        zorban("--headless" + session + " --steps " + k + " --save-state " + snap.string());
    ASSERT_EQ(saved.status, 0) << saved.errors;
    // The step limit and the script are the same as in the whole run because both count from the
    // program's start: after loading at 90, only 30 steps are left to play.
    Result loaded = zorban("--headless" + session + " --steps 120 --load-state " + snap.string() +
                           dumps("loaded"));
    ASSERT_EQ(loaded.status, 0) << loaded.errors;
    for (const char* ext : {".json", ".raw", ".txt"}) {
      EXPECT_EQ(read(dir / ("loaded" + std::string(ext))), read(dir / ("whole" + std::string(ext))))
          << ext;
    }
  }
}

TEST_F(Headless, SnapshotsThatCannotServeAreRefusedAndWriteNothing) {
  fs::path snap = dir / "s.snap", state = dir / "s.json";
  ASSERT_EQ(zorban("--headless --steps 30 --save-state " + snap.string()).status, 0);
  // Kept to show further down that a failed save leaves an existing snapshot as it was, byte for
  // byte.
  const std::string earlier = read(snap);

  // The limit is an absolute step, and a run loaded at step 30 cannot go back to 20.
  Result before = zorban("--headless --steps 20 --load-state " + snap.string() + " --dump-state " +
                         state.string());
  EXPECT_EQ(before.status, 2);
  EXPECT_NE(before.errors.find("--steps 20 lies before step 30"), std::string::npos)
      << before.errors;
  EXPECT_FALSE(fs::exists(state));

  // Esc ends the program at step 5, long before the save at step 40, and the output names the good
  // snapshot from above.
  Result ended = zorban("--headless --script " + script("escape_at_step_5.txt") +
                        " --steps 40 --save-state " + snap.string());
  EXPECT_EQ(ended.status, 2);
  EXPECT_NE(ended.errors.find(snap.string() + ": no snapshot, the program ended at step 5"),
            std::string::npos)
      << ended.errors;
  EXPECT_EQ(read(snap), earlier);

  std::ofstream(dir / "text.snap") << "not a snapshot";
  Result bad = zorban("--headless --steps 40 --load-state " + (dir / "text.snap").string() +
                      " --dump-state " + state.string());
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.errors.find((dir / "text.snap").string() + ": not a zorban snapshot"),
            std::string::npos)
      << bad.errors;
  EXPECT_FALSE(fs::exists(state));
}

// The snapshot file at path with its data segment changed, its CRCs made right again.
void change_data_segment(const fs::path& path, void (*change)(zorban::DataSegment&)) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  host::Snapshot s = host::decode_snapshot(bytes);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  // The data segment lies at the start of the first machine image. It is copied into a real
  // DataSegment so that the change can use its fields by name, then copied back over the same
  // bytes; the rest of the image stays as it was.
  std::memcpy(static_cast<void*>(&memory->ds), s.frame_machine[0].bytes.data(), sizeof memory->ds);
  change(memory->ds);
  std::memcpy(s.frame_machine[0].bytes.data(), &memory->ds, sizeof memory->ds);
  // Must follow the copy back, since it covers the changed bytes. With the old value the file
  // would no longer agree with itself, and a test could not count on reaching the altered program.
  s.machine_crc = host::machine_crc(s.frame_machine);
  bytes = host::encode_snapshot(s);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// No control class's Display slot names a routine: play mode runs on, the menu faults.
void no_control_display(zorban::DataSegment& ds) {
  for (zorban::Table_CONTROL* t : zorban::control_tables(ds.ui.controls)) {
    // 0x7FFF is 32767, the number that the fault message in the test below prints.
    t->Display = zorban::RoutineRef<zorban::ControlDisplay>{0x7FFF};
  }
}

TEST_F(Headless, AProgramFaultStopsTheRunWithItsStepAndItsOwnStatus) {
  fs::path snap = dir / "s.snap", state = dir / "s.json";
  ASSERT_EQ(zorban("--headless --steps 10 --save-state " + snap.string()).status, 0);
  change_data_segment(snap, no_control_display);
  // The snapshot stands at step 10, so both key events still lie ahead of the loaded run. The
  // fault is expected at step 22, well short of the limit of 60.
  std::ofstream(dir / "menu.txt") << "20 press F12\n22 release F12\n";
  Result r = zorban("--headless --steps 60 --load-state " + snap.string() + " --script " +
                    (dir / "menu.txt").string() + " --dump-state " + state.string());
  EXPECT_EQ(r.status, 3);
  // The errors are compared whole: the fault's message is the only thing the run may print there.
  EXPECT_EQ(r.errors,
            "zorban: the program faulted at step 22: call through routine reference 32767, where "
            "no routine lies\n");
  EXPECT_FALSE(fs::exists(state));
}

// An output never writes over an input of the run or another output: refused before the run,
// naming both options, with every file as it was.
TEST_F(Headless, AnOutputNamingAnInputOrAnotherOutputIsRefused) {
  std::string script_file = (dir / "s.txt").string(), snap = (dir / "a.snap").string();
  std::ofstream(script_file) << "3 press P\n";
  ASSERT_EQ(zorban("--headless --steps 4 --save-state " + snap).status, 0);
  fs::create_hard_link(snap, dir / "link.snap");
  fs::create_directories(dir / "every");
  std::ofstream(dir / "every" / "000010.png") << "3 press P\n";
  // The game's data folder is an input: none of its files is an output's.
  fs::create_directories(dir / "data");
  std::ofstream(dir / "data" / "panel.pcx") << "the game's picture";
  const std::string link = (dir / "link.snap").string(),
                    numbered = (dir / "every" / "000010.png").string(),
                    data = (dir / "data").string(), picture = (dir / "data" / "panel.pcx").string();
  const struct {
    const char* name;
    std::string arguments;
    std::string message;
  } cases[] = {
      {"dump over the script", "--script " + script_file + " --steps 8 --dump-state " + script_file,
       "--dump-state and --script name the same file"},
      {"snapshot over the one loaded, through a hard link",
       "--load-state " + snap + " --steps 8 --save-state " + link,
       "--save-state and --load-state name the same file"},
      {"two dumps into one file",
       "--steps 8 --dump-raw " + (dir / "x").string() + " --dump-png " + (dir / "." / "x").string(),
       "--dump-png and --dump-raw name the same file"},
      {"two dumps into one file yet to be, named from the folder",
       "--steps 8 --dump-raw x --dump-text ./x", "--dump-raw and --dump-text name the same file"},
      {"a numbered dump over the script",
       "--script " + numbered + " --steps 20 --dump-every 5 " + (dir / "every").string(),
       "--dump-every and --script name the same file"},
      {"a dump over the game's own picture", "--steps 8 --dir " + data + " --dump-raw " + picture,
       "--dump-raw '" + picture + "' lies in the folder of --dir '" + data + "'"},
      {"a dump into the game's folder, by a relative name",
       "--steps 8 --dir data --dump-png data/../data/new.png",
       "--dump-png 'data/../data/new.png' lies in the folder of --dir 'data'"},
  };
  auto unchanged = [&](const std::string& before_script, const std::string& before_snap,
                       const std::string& before_numbered) {
    EXPECT_EQ(read(script_file), before_script);
    EXPECT_EQ(read(snap), before_snap);
    EXPECT_EQ(read(numbered), before_numbered);
    EXPECT_TRUE(read(picture) == "the game's picture") << "the game's picture is replaced";
    EXPECT_FALSE(fs::exists(dir / "x"));
    EXPECT_FALSE(fs::exists(dir / "data" / "new.png"));
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string before_script = read(script_file), before_snap = read(snap),
                before_numbered = read(numbered);
    Result r = run(ZORBAN_HEADLESS, "--headless " + c.arguments, "/dev/null", dir);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
    unchanged(before_script, before_snap, before_numbered);
  }
  // The window's own: a recording over the one replayed; its dumps and the game's folder.
  Result r = run(ZORBAN_GAME, "--replay " + script_file + " --record " + script_file);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.errors.find("--record and --replay name the same file"), std::string::npos)
      << r.errors;
  EXPECT_EQ(read(script_file), "3 press P\n");
  r = run(ZORBAN_GAME, "--dir " + data + " --dump-raw " + picture);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.errors.find("--dump-raw '" + picture + "' lies in the folder of --dir"),
            std::string::npos)
      << r.errors;
  EXPECT_TRUE(read(picture) == "the game's picture") << "the window replaces the game's picture";
}

// A terminal, /dev/null and standard output take every dump given them, one after another.
TEST_F(Headless, StreamsTakeEveryDumpGivenThem) {
  fs::path text = dir / "t.txt", state = dir / "s.json", out = dir / "out";
  ASSERT_EQ(
      zorban("--steps 2 --dump-text " + text.string() + " --dump-state " + state.string()).status,
      0);
  Result r = zorban("--steps 2 --dump-raw /dev/null --dump-text /dev/null");
  EXPECT_EQ(r.status, 0) << r.errors;
  r = zorban("--steps 2 --dump-text - --dump-state -", out);
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_EQ(read(out), read(text) + read(state)) << "the dumps in their order, both whole";
}

// --dump-every makes new files: never through a link or over a file of another run, refused
// before the run writes any; the run's own dump of a step it comes back to is replaced.
TEST_F(Headless, NumberedDumpsAreNewFiles) {
  fs::path every = dir / "every", users = dir / "users.txt";
  fs::create_directories(every);
  std::ofstream(users) << "mine";
  fs::create_symlink(users, every / "000004.png");
  Result r = zorban("--steps 8 --dump-every 2 " + every.string());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.errors.find("--dump-every: '" + (every / "000004.png").string() + "' exists already"),
            std::string::npos)
      << r.errors;
  EXPECT_EQ(read(users), "mine");
  EXPECT_FALSE(fs::exists(every / "000000.png")) << "refused before the run";
  fs::remove(every / "000004.png");

  ASSERT_EQ(zorban("--steps 8 --dump-every 2 " + every.string()).status, 0);
  r = zorban("--steps 8 --dump-every 2 " + every.string());
  EXPECT_EQ(r.status, 2) << "a second run into the first one's files";
  // An undo at step 12 comes back to step 12, whose dump the run has made.
  std::ofstream(dir / "undo.txt") << "10 press P\n12 undo\n";
  r = zorban("--script " + (dir / "undo.txt").string() + " --steps 14 --dump-every 12 " +
             (dir / "travel").string());
  EXPECT_EQ(r.status, 0) << r.errors;
  EXPECT_TRUE(fs::exists(dir / "travel" / "000012.png"));
}

// A dump over a file of mode 444 is refused, for an unprivileged user, as cp refuses it,
// though the folder would let a rename replace it.
TEST_F(Headless, ADumpOverAFileTheUserMayNotWriteIsRefused) {
  fs::path open_folder = dir / "open", text = open_folder / "read-only.txt";
  fs::create_directories(open_folder);
  ::chmod(open_folder.c_str(), 0777);
  std::ofstream(text) << "mine";
  ::chmod(text.c_str(), 0444);
  std::string as_user =
      ::getuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  Result r = run(as_user + ZORBAN_HEADLESS, "--steps 2 --dump-text " + text.string());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.errors.find("cannot write '" + text.string() + "': " + std::strerror(EACCES)),
            std::string::npos)
      << r.errors;
  EXPECT_EQ(read(text), "mine");
}

// Smaller refusals before a run: each with its reason, exit status 2, and nothing blocks.
TEST_F(Headless, ScriptsRecordingsAndNamesThatCouldNotServeAreRefused) {
  fs::path snap = dir / "at30.snap", escape = dir / "escape.txt", fifo = dir / "fifo.txt",
           crlf = dir / "crlf.rec", back = dir / "back.txt";
  ASSERT_EQ(zorban("--headless --steps 30 --save-state " + snap.string()).status, 0);
  std::ofstream(escape) << "10 press Esc\n";
  std::ofstream(back) << "40 back 12\n# end: step 50\n";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(crlf, std::ios::binary)
      << "# zorban recording\r\n# program: zorban 0.0.0 layout 00000000\r\n# start: fresh\r\n"
         "5 press Esc\r\n";
  const struct {
    const char* program;
    std::string arguments, error;
  } cases[] = {
      {ZORBAN_HEADLESS, "--load-state " + snap.string() + " --script " + escape.string(),
       "the script presses Esc only before step 30, where the snapshot stands"},
      {ZORBAN_HEADLESS, "--load-state " + snap.string() + " --script " + back.string(),
       "the script goes back to step 12, before step "},
      {ZORBAN_HEADLESS, "--steps 5 --script " + fifo.string(),
       fifo.string() + ": cannot read the script: not a regular file"},
      {ZORBAN_HEADLESS, "--script " + crlf.string(),
       "recorded by another build of the program ('zorban 0.0.0 layout 00000000';"},
      {ZORBAN_GAME, "--record ''", "an empty name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    Result r = run(c.program, c.arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find(c.error), std::string::npos) << r.errors;
  }
}

// A step back lands where a run cut at the step it goes back to stands: the same state, picture
// and text screen, a step after each (the editor's dialog open on the text screen).
TEST_F(Headless, AStepBackLandsWhereTheScriptCutThereStands) {
  const std::string walk = "10 press P\n200 release P\n260 press F12\n270 release F12\n";
  fs::path back = dir / "back_script.txt", cut = dir / "cut_script.txt";
  std::ofstream(back) << walk << "400 press O\n700 back 300\n";
  std::ofstream(cut) << walk;
  auto dumps = [&](const fs::path& script, int steps, const std::string& name) {
    fs::path base = dir / name;
    Result r =
        zorban("--headless --script " + script.string() + " --steps " + std::to_string(steps) +
               " --dump-state " + base.string() + ".json" + " --dump-raw " + base.string() +
               ".raw --dump-text " + base.string() + ".txt");
    EXPECT_EQ(r.status, 0) << r.errors;
    return read(base.string() + ".raw") + read(base.string() + ".txt");
  };
  std::string went_back = dumps(back, 701, "back"), cut_there = dumps(cut, 301, "cut");
  EXPECT_EQ(went_back, cut_there);
  auto state = [&](const std::string& name) {
    nlohmann::json s = nlohmann::json::parse(read(dir / (name + ".json")));
    s.erase("step");
    return s;
  };
  EXPECT_EQ(state("back"), state("cut"));
  EXPECT_EQ(nlohmann::json::parse(read(dir / "back.json"))["step"], 701);
}

// A run that ends at the step of its step back ends after it, on the machine gone back to (the
// walk's, a step apart from its neighbours): a recording that ends where it went back (the
// page's, saved while paused after a scrub) replays to its end.
TEST_F(Headless, ARunEndingAtItsStepBackEndsOnTheMachineGoneBackTo) {
  fs::path back = dir / "back_at_end.txt", cut = dir / "cut.txt";
  std::ofstream(back) << "10 press P\n300 back 100\n";
  std::ofstream(cut) << "10 press P\n";
  auto ends_on = [&](const fs::path& script, int steps) {
    fs::path state = dir / "state.json", raw = dir / "picture.raw";
    Result r =
        zorban("--headless --script " + script.string() + " --steps " + std::to_string(steps) +
               " --dump-state " + state.string() + " --dump-raw " + raw.string());
    EXPECT_EQ(r.status, 0) << r.errors;
    nlohmann::json s = nlohmann::json::parse(read(state));
    s.erase("step");
    std::string picture = read(raw);
    return s.dump() + " picture " +
           std::to_string(host::crc32(
               {reinterpret_cast<const std::uint8_t*>(picture.data()), picture.size()}));
  };
  EXPECT_EQ(ends_on(back, 300), ends_on(cut, 100));
  EXPECT_NE(ends_on(cut, 101), ends_on(cut, 100));
}

// A recording replays checked at its checkpoints: on this build every one holds; a changed one
// stops the run at its step with its own status, and writes nothing. Another code warns.
TEST_F(Headless, ARecordingStopsAtTheCheckpointItsReplayDoesNotReach) {
  fs::path input = dir / "walk.txt", rec = dir / "walk.rec", changed = dir / "changed.rec",
           other_code = dir / "other_code.rec", crc = dir / "crc.txt", state = dir / "s.json";
  std::ofstream(input) << "10 press P\n300 release P\n400 press O\n";
  ASSERT_EQ(zorban("--headless --script " + input.string() + " --steps 600 --crc32 --record " +
                       rec.string(),
                   crc)
                .status,
            0);
  std::string recorded = read(rec), crc_line = read(crc);
  ASSERT_NE(recorded.find("\n# checkpoint: step 512 machine "), std::string::npos) << recorded;
  ASSERT_NE(recorded.find("\n# checkpoint: step 600 machine "), std::string::npos) << recorded;

  Result whole = zorban("--headless --script " + rec.string() + " --crc32", crc);
  EXPECT_EQ(whole.status, 0) << whole.errors;
  EXPECT_EQ(whole.errors, "");
  EXPECT_EQ(read(crc), crc_line);

  std::size_t at = recorded.find("step 512 machine ") + 17;
  std::string here = recorded.substr(at, 8), forged = here == "00000000" ? "00000001" : "00000000";
  std::ofstream(changed) << recorded.substr(0, at) + forged + recorded.substr(at + 8);
  Result stopped = zorban(
      "--headless --script " + changed.string() + " --crc32 --dump-state " + state.string(), crc);
  EXPECT_EQ(stopped.status, 4);
  EXPECT_EQ(stopped.errors, "zorban: the replay went another way at step 512 (recorded CRC " +
                                forged + ", here " + here + ")\n");
  EXPECT_EQ(read(crc), "");
  EXPECT_FALSE(fs::exists(state));

  std::string code_line = recorded.substr(recorded.find("# code: "), 24);
  std::string other = recorded;
  other.replace(other.find(code_line), code_line.size(), "# code: 0000000000000000");
  std::ofstream(other_code) << other;
  Result warned = zorban("--headless --script " + other_code.string() + " --crc32", crc);
  EXPECT_EQ(warned.status, 0);
  EXPECT_NE(warned.errors.find("made by another version of the program (code '0000000000000000'; "
                               "this is code " +
                               code_line.substr(8) + ")"),
            std::string::npos)
      << warned.errors;
  EXPECT_EQ(read(crc), crc_line);
}

// --record puts its file in place at the end: a run that never starts leaves the file as it was.
TEST_F(Headless, ARecordingNeverEmptiesAFileFirst) {
  fs::path rec = dir / "rec.txt";
  std::ofstream(rec) << "keep me\n";
  Result refused =
      zorban("--headless --steps 5 --script /nonexistent.txt --record " + rec.string());
  EXPECT_EQ(refused.status, 2);
  Result no_window = run(
      ("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + std::string(ZORBAN_GAME)).c_str(),
      "--record " + rec.string());
  EXPECT_EQ(no_window.status, 1) << no_window.errors;
  EXPECT_EQ(read(rec), "keep me\n");
  ASSERT_EQ(zorban("--headless --steps 5 --record " + rec.string()).status, 0);
  EXPECT_EQ(read(rec).rfind("# zorban recording\n", 0), 0u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

}  // namespace
