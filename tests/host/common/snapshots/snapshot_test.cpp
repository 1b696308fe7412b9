// The snapshot file: what it holds comes back whole, and every fault of a file is refused
// with a message naming the file and the fault.

#include "host/common/snapshots/snapshot.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "host/common/files/crc32.h"
#include "host/common/runs/snapshot_load.h"
#include "host/common/snapshots/code_digest.h"
#include "host/common/snapshots/program_identity.h"
#include "host/headless/headless_host.h"
#include "pc/scan_codes.h"
#include "src/frame/int.h"
#include "tests/host/common/snapshots/snapshot_files.h"
#include "tests/program_test.h"
#include "tests/temp_dir.h"

namespace host {
namespace {

// A snapshot inside the menu's key wait: input since the frame, ticks included.
Snapshot menu_snapshot() {
  // The program is run once and each call hands out a copy, so a test may change its snapshot
  // without touching the next test's.
  static const Snapshot taken =
      snapshot_after("1 press F12\n2 release F12\n5 press Enter\n8 mouse 20 30 left\n", 10);
  return taken;
}

// Returns the changed snapshot itself, not its bytes. The callers encode it afterwards, which
// gives the file a CRC-32 that fits the change, so the loader gets past that check and refuses the
// change itself.
Snapshot reencoded(void (*change)(Snapshot&)) {
  Snapshot s = menu_snapshot();
  change(s);
  return s;
}

TEST(SnapshotFile, ComesBackWhole) {
  Snapshot s = menu_snapshot();
  // Without these two the comparison could pass on a snapshot with nothing between its frame and
  // its step, and the input list would go untested.
  ASSERT_LT(s.frame_step, s.step);
  ASSERT_FALSE(s.input.empty());
  EXPECT_EQ(decode_snapshot(encode_snapshot(s)), s);
}

// Version 2 had no code digest after the identity: it still loads, as made by other code.
TEST(SnapshotFile, AVersionTwoFileLoadsAsMadeByAnotherVersion) {
  Snapshot s = menu_snapshot();
  ASSERT_FALSE(other_version(s));
  std::vector<std::uint8_t> v3 = encode_snapshot(s);
  // The identity starts after 14 bytes: 8 of magic, 2 of version at offset 8 and 4 of length at
  // offset 10. It and the code digest each have a two-byte length in front, hence the 2 added to
  // each size when the digest is cut out.
  std::size_t code_at = 14 + 2 + s.identity.size();
  std::vector<std::uint8_t> v2(v3.begin(), v3.begin() + std::ptrdiff_t(code_at));
  v2.insert(v2.end(), v3.begin() + std::ptrdiff_t(code_at + 2 + s.code.size()), v3.end() - 4);
  v2[8] = 2;
  // The length counts the whole file, its last four bytes included. The old CRC was dropped with
  // `v3.end() - 4` and the new one is not yet appended, so 4 is added here.
  std::uint32_t length = std::uint32_t(v2.size() + 4);
  for (int i = 0; i < 4; ++i) v2[10 + i] = std::uint8_t(length >> (8 * i));
  // Taken only after the version and length are patched, since it covers every byte before it; an
  // earlier sum would have the file refused as damaged.
  std::uint32_t crc = crc32(v2);
  for (int i = 0; i < 4; ++i) v2.push_back(std::uint8_t(crc >> (8 * i)));
  Snapshot old = decode_snapshot(v2);
  EXPECT_EQ(old.code, "");
  // The digest is the one field version 2 lacks, so with it put back the two snapshots must be
  // equal in all others.
  old.code = s.code;
  EXPECT_EQ(old, s);
  s.code.clear();
  EXPECT_EQ(other_version(s).value_or(""),
            std::string("made by another version of the program (it names no code; this is code ") +
                code_digest() + ")");
}

TEST(SnapshotFile, TruncatedAtAnyByteIsRefusedAsTruncated) {
  std::vector<std::uint8_t> bytes = encode_snapshot(menu_snapshot());
  // Runs from the empty file to one byte short of the whole. A cut file's last four bytes are not
  // its CRC either, so this also holds the decoder to reporting the length before the checksum.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    try {
      decode_snapshot(std::span(bytes).first(size));
      FAIL() << "decoded at " << size;
    } catch (const SnapshotError& e) {
      ASSERT_EQ(std::string(e.what()).rfind("truncated: ", 0), 0u) << size << ": " << e.what();
    }
  }
}

// `bytes` is a function, so a faulty file is built when its case runs and not while the table is
// initialised. `message` need only occur somewhere in the error's text, which lets a case leave
// out the parts that vary, such as a CRC's value.
struct Fault {
  const char* name;
  std::vector<std::uint8_t> (*bytes)();
  const char* message;
};

// The CRC is left as it was. The cases for the magic and the version still expect their own
// messages, so both must be checked before the CRC.
std::vector<std::uint8_t> with_byte(std::size_t at, std::uint8_t value) {
  std::vector<std::uint8_t> b = encode_snapshot(menu_snapshot());
  b[at] = value;
  return b;
}

// The menu snapshot with its frame machine's data segment changed, its CRCs made right again.
Snapshot with_data_segment(void (*change)(zorban::DataSegment&)) {
  Snapshot s = menu_snapshot();
  auto memory = std::make_unique<zorban::ProgramMemory>();
  // Section 0 is the data segment. It is copied into a real one to be changed by field name, then
  // copied back at the same size, so the section's length stays right.
  std::vector<std::uint8_t>& bytes = s.frame_machine[0].bytes;
  std::memcpy(static_cast<void*>(&memory->ds), bytes.data(), sizeof memory->ds);
  change(memory->ds);
  std::memcpy(bytes.data(), &memory->ds, sizeof memory->ds);
  return s;
}

// Every control class's Control slot names no routine: the replay's frame asks the menu's
// focused control for input before the key wait.
void no_control_routine(zorban::DataSegment& ds) {
  // 7FFFh is the 32767 of the expected message. The reference is an ordinary value in the data
  // segment, so the fault comes out only when the replay calls through it.
  for (zorban::Table_CONTROL* t : zorban::control_tables(ds.ui.controls)) {
    t->Control = zorban::RoutineRef<zorban::ControlControl>{0x7FFF};
  }
}

// A snapshot at a frame poll point (its step is its frame step), its machine changed and its
// CRC made right again, as a forger would.
Snapshot frame_snapshot_with(void (*change)(MachineImage&)) {
  static const Snapshot taken = snapshot_after("1 press P\n3 release P\n", 6);
  Snapshot s = taken;
  EXPECT_EQ(s.frame_step, s.step);
  change(s.frame_machine);
  // The step is the frame step, so no input lies between them and the frame's machine is also the
  // machine at the step, the one this CRC names.
  s.machine_crc = machine_crc(s.frame_machine);
  return s;
}

// The tag must be in the image, as the search's end is not checked. Tags are four characters,
// padded with a space as in "PIC ". The reference is into the image, so writing to it changes the
// snapshot.
pc::StateSection& section(MachineImage& image, const char* tag) {
  return *std::find_if(image.begin(), image.end(),
                       [&](const pc::StateSection& s) { return s.tag == tag; });
}

// The keyboard handler chains to itself: every key byte would call it again without end.
void chains_to_itself(MachineImage& image) {
  auto memory = std::make_unique<zorban::ProgramMemory>();
  std::vector<std::uint8_t>& bytes = section(image, "DSEG").bytes;
  std::memcpy(static_cast<void*>(&memory->ds), bytes.data(), sizeof memory->ds);
  memory->ds.frame.oldkeyint = zorban::installed_key_handler();
  std::memcpy(bytes.data(), &memory->ds, sizeof memory->ds);
}

// The menu snapshot, its ticks replaced by ticks `every` steps from its frame step on, one
// gap made `gap` long, standing `steps` after its frame step. Inside the key wait nothing but
// the ticks goes on, so the machine at any later step is the one the file's CRC names.
Snapshot with_ticks(std::uint32_t every, std::uint32_t steps, std::uint32_t gap) {
  // The long gap follows the fourth tick: with 64 and 65 the ticks fall 0, 64, 128, 192, 257 and
  // 321 steps after the frame. The loop ends before the new step, because input at the step itself
  // is refused.
  Snapshot s = menu_snapshot();
  std::erase_if(s.input,
                [](const TimedInput& t) { return t.action.kind == InputAction::Kind::tick; });
  std::uint32_t at = s.frame_step;
  for (std::uint32_t n = 0; at < s.frame_step + steps; ++n) {
    s.input.push_back({at, {InputAction::Kind::tick}});
    at += n == 3 ? gap : every;
  }
  // The ticks were added at the back, so the list must be put in step order again or it is refused
  // as out of order. The stable sort keeps the menu's own input ahead of a tick at the same step.
  std::stable_sort(s.input.begin(), s.input.end(),
                   [](const TimedInput& a, const TimedInput& b) { return a.step < b.step; });
  s.step = s.frame_step + steps;
  return s;
}

// The wrong_crc case flips the lowest bit of this byte, which is certain to change it whatever
// value it holds.
std::size_t middle() {
  return encode_snapshot(menu_snapshot()).size() / 2;
}

// clang-format off
const Fault kFaults[] = {
  {"wrong_magic",     [] { return with_byte(0, 'X'); },
                      "not a zorban snapshot"},
  {"other_version",   [] { return with_byte(8, 1); },
                      "format version 1, and this build reads versions 2 to 3"},
  {"bytes_past_end",  [] { auto b = encode_snapshot(menu_snapshot()); b.push_back(0); return b; },
                      "1 bytes past its end"},
  {"wrong_crc",       [] { return with_byte(middle(), encode_snapshot(menu_snapshot())[middle()] ^ 1); },
                      "damaged: its CRC-32 is "},
  {"other_program",   [] { return encode_snapshot(reencoded([](Snapshot& s) {
                        s.identity = "zorban 0.0.1 layout 12345678"; })); },
                      "made by another build of the program ('zorban 0.0.1 layout 12345678'; this is 'zorban "},
  {"data_segment_short", [] { return encode_snapshot(reencoded([](Snapshot& s) {
                        s.frame_machine[0].bytes.pop_back(); })); },
                      "section 'DSEG': "},
  {"dac_long",        [] { return encode_snapshot(reencoded([](Snapshot& s) {
                        s.frame_machine[5].bytes.push_back(0); })); },
                      "section 'DAC ': too long, 1 bytes left over"},
  {"identity_of_control_bytes", [] { return encode_snapshot(reencoded([](Snapshot& s) {
                        // The expected message spells these bytes out as \\n and \\x1B, so a
                        // file's text reaches the terminal as plain characters and cannot break
                        // the line or change its colour.
                        s.identity = "zorban\n\x1b[31m"; })); },
                      "made by another build of the program ('zorban\\n\\x1B[31m'; this is"},
  {"tag_of_control_bytes", [] { return encode_snapshot(reencoded([](Snapshot& s) {
                        s.frame_machine[9].tag = "\x1b[2J"; })); },
                      "section '\\x1B[2J' where 'TIMR' belongs"},
  {"timer_missing",   [] { return encode_snapshot(reencoded([](Snapshot& s) {
                        // Sections are read in a fixed order, so a missing one is noticed by the
                        // tag of the next standing in its place: PIC moves up to index 9.
                        s.frame_machine.erase(s.frame_machine.begin() + 9); })); },
                      "section 'PIC ' where 'TIMR' belongs"},
  {"input_too_late",  [] { return encode_snapshot(reencoded([](Snapshot& s) {
                        // Input must come before the snapshot's step; one at the step itself is
                        // already outside.
                        s.input.back().step = s.step; })); },
                      "input out of order or outside the snapshot's steps"},
  {"frame_after_step", [] { return encode_snapshot(reencoded([](Snapshot& s) {
                        s.frame_step = s.step + 1; })); },
                      "its frame step lies after its step"},
  {"ticks_all_at_the_frame_step", [] { Snapshot s = with_ticks(64064, 64064, 64064);
                        // One tick from with_ticks and these 1000 make 1001, and 1001 * 64 is
                        // 64064, the steps to cover. Their number would do for one in 64 steps, so
                        // only a check of the gaps between them refuses the file.
                        s.input.insert(s.input.begin(), 1000, {s.frame_step, {InputAction::Kind::tick}});
                        return encode_snapshot(s); },
                      "its input holds no timer tick from step "},
  {"a_gap_of_65_steps", [] { return encode_snapshot(with_ticks(64, 6400, 65)); },
                      "and every host gives one in 64 steps"},
  {"step_past_the_longest_key_wait", [] { return encode_snapshot(with_ticks(64, 4194305, 64)); },
                      "its step lies 4194305 steps after its frame, and a key wait lasts at most 4194304"},
  {"leaves_the_key_wait", [] { Snapshot s = with_ticks(1, 60, 1);
                        // Enter went down in the menu's script and is let go here 10 steps after
                        // the frame, with 50 steps still to replay. The wait therefore ends before
                        // the snapshot's step is reached.
                        s.input.push_back({s.step - 50, InputAction{InputAction::Kind::release, {false, pc::scan::kEnter}}});
                        std::stable_sort(s.input.begin(), s.input.end(), [](const TimedInput& a, const TimedInput& b) {
                          return a.step < b.step; });
                        return encode_snapshot(s); },
                      "its input leaves the key wait: step "},
  {"keyboard_masked", [] { return encode_snapshot(frame_snapshot_with([](MachineImage& m) {
                        // Byte 0 of this section is the mask, a bit for each line, and FFh masks
                        // them all. Byte 1, used by the next two cases, holds the lines in
                        // service: bit 1 is the keyboard and bit 0 the timer.
                        section(m, "PIC ").bytes[0] = 0xFF; })); },
                      "the keyboard's line is masked at a poll point"},
  {"keyboard_in_service", [] { return encode_snapshot(frame_snapshot_with([](MachineImage& m) {
                        section(m, "PIC ").bytes[1] = 0x02; })); },
                      "a line is in service at a poll point"},
  {"timer_in_service", [] { return encode_snapshot(frame_snapshot_with([](MachineImage& m) {
                        section(m, "PIC ").bytes[1] = 0x01; })); },
                      "a line is in service at a poll point"},
  {"interrupts_off", [] { return encode_snapshot(frame_snapshot_with([](MachineImage& m) {
                        section(m, "CPU ").bytes[0] = 0; })); },
                      "the interrupt flag is clear at a poll point"},
  {"vector_9_is_vector_8", [] { return encode_snapshot(frame_snapshot_with([](MachineImage& m) {
                        // A vector takes four bytes, so vector 8 is at 32 and vector 9 at 36.
                        std::vector<std::uint8_t>& v = section(m, "VECT").bytes;
                        std::copy_n(v.begin() + 32, 4, v.begin() + 36); })); },
                      "vector 9 is not the program's keyboard handler"},
  {"vector_8_is_vector_9", [] { return encode_snapshot(frame_snapshot_with([](MachineImage& m) {
                        std::vector<std::uint8_t>& v = section(m, "VECT").bytes;
                        std::copy_n(v.begin() + 36, 4, v.begin() + 32); })); },
                      "vector 8 is not the program's timer handler"},
  {"keyboard_handler_chains_to_itself", [] { return encode_snapshot(frame_snapshot_with(chains_to_itself)); },
                      "the keyboard handler does not pass bytes on to the BIOS's"},
  {"controls_of_no_routine", [] { return encode_snapshot(with_data_segment(no_control_routine)); },
                      "the program faulted while resuming: call through routine reference 32767"},
};
// clang-format on

void PrintTo(const Fault& f, std::ostream* out) {
  *out << f.name;
}

class SnapshotFileFault : public ::testing::TestWithParam<Fault> {};

TEST_P(SnapshotFileFault, IsRefusedNamingTheFileAndTheFault) {
  testing_support::TempDir dir;
  std::string path = (dir.path() / "bad.snap").string();
  write_bytes(path, GetParam().bytes());
  try {
    load_snapshot(path, ZORBAN_DATA_DIR);
    FAIL() << "read";
  } catch (const SnapshotError& e) {
    std::string message = e.what();
    EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
  }
}

// GoogleTest takes only letters, digits and underscores in these names and wants each one
// different, so a new fault's name must keep to that.
INSTANTIATE_TEST_SUITE_P(Faults, SnapshotFileFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

// Ticks exactly 64 steps apart, to the snapshot's step, are what a host may give.
TEST(SnapshotFile, TicksAtTheMostSpacingAreTaken) {
  testing_support::TempDir dir;
  std::string path = (dir.path() / "spaced.snap").string();
  // Fifty ticks, the last 3136 steps after the frame, with the snapshot at 3200. The stretch from
  // the last tick to the step is thus 64 too, the most allowed.
  Snapshot s = with_ticks(64, 64 * 50, 64);
  ASSERT_EQ(s.step - s.input.back().step, 64u);
  write_bytes(path, encode_snapshot(s));
  EXPECT_EQ(load_snapshot(path, ZORBAN_DATA_DIR), s);
}

TEST(SnapshotFile, AMissingFileOrAFolderIsRefusedNamingIt) {
  testing_support::TempDir dir;
  std::string missing = (dir.path() / "none.snap").string();
  // The inner catch compares the whole text and throws the error on, so that EXPECT_THROW still
  // sees its type and fails if nothing was thrown.
  EXPECT_THROW(
      {
        try {
          load_snapshot(missing, ZORBAN_DATA_DIR);
        } catch (const SnapshotError& e) {
          EXPECT_EQ(std::string(e.what()), missing + ": No such file or directory");
          throw;
        }
      },
      SnapshotError);
  EXPECT_THROW(
      {
        try {
          load_snapshot(dir.path().string(), ZORBAN_DATA_DIR);
        } catch (const SnapshotError& e) {
          EXPECT_EQ(std::string(e.what()), dir.path().string() + ": not a regular file");
          throw;
        }
      },
      SnapshotError);
}

// Read without blocking and only when it is a regular file of a snapshot's size at most.
TEST(SnapshotFile, AFifoOrAFileTooLargeIsRefusedBeforeItIsRead) {
  testing_support::TempDir dir;
  std::string fifo = (dir.path() / "fifo.snap").string();
  // Nothing ever opens the other end, so a plain blocking open for reading would hang the test
  // here.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string large = (dir.path() / "large.snap").string();
  std::ofstream{large}.close();
  std::filesystem::resize_file(large, kMostSnapshotBytes + 1);
  std::string largest = (dir.path() / "largest.snap").string();
  std::vector<std::uint8_t> bytes = encode_snapshot(menu_snapshot());
  // A file of exactly the most bytes passes the size check and is decoded. It is a whole snapshot
  // followed by zeros, so it is refused for the bytes past its end instead.
  bytes.resize(kMostSnapshotBytes);
  write_bytes(largest, bytes);
  const struct {
    std::string path, message;
  } cases[] = {
      {fifo, fifo + ": not a regular file"},
      {large, large + ": larger than 16 MB"},
      {largest, largest + ": " +
                    std::to_string(kMostSnapshotBytes - encode_snapshot(menu_snapshot()).size()) +
                    " bytes past its end"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      read_snapshot(c.path);
      ADD_FAILURE() << "read";
    } catch (const SnapshotError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(ProgramIdentity, NamesTheProgramItsVersionAndItsLayout) {
  EXPECT_EQ(program_identity().rfind(std::string("zorban ") + ZORBAN_VERSION + " layout ", 0), 0u);
  // Only the length is compared: the digits stand for any eight characters of layout, and the
  // version goes between the two spaces.
  EXPECT_EQ(program_identity().size(),
            std::string("zorban  layout 12345678").size() + std::string(ZORBAN_VERSION).size());
}

}  // namespace
}  // namespace host
