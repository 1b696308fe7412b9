// The snapshot file: what it holds comes back whole, and every fault of a file is refused
// with a message naming the file and the fault.

#include "host/common/snapshots/snapshot.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "host/common/files/crc32.h"
#include "host/common/runs/snapshot_load.h"
#include "host/common/snapshots/code_digest.h"
#include "host/common/snapshots/program_identity.h"
#include "host/headless/headless_host.h"
#include "tests/program_test.h"
#include "tests/temp_dir.h"

namespace host {
namespace {

// A snapshot inside the menu's key wait: input since the frame, ticks included.
Snapshot menu_snapshot() {
  static const Snapshot taken = [] {
    pc::Pc pc;
    pc.dos.set_directory(ZORBAN_DATA_DIR);
    auto memory = std::make_unique<zorban::ProgramMemory>();
    std::istringstream in("1 press F12\n2 release F12\n5 press Enter\n8 mouse 20 30 left\n");
    HeadlessHost host(
        {.script = parse_script(in, "test"), .steps = 10, .session = {.keep_snapshots = true}});
    run_headless_program(pc, host, *memory);
    return host.session().snapshot(pc, *memory);
  }();
  return taken;
}

Snapshot reencoded(void (*change)(Snapshot&)) {
  Snapshot s = menu_snapshot();
  change(s);
  return s;
}

TEST(SnapshotFile, ComesBackWhole) {
  Snapshot s = menu_snapshot();
  ASSERT_LT(s.frame_step, s.step);
  ASSERT_FALSE(s.input.empty());
  EXPECT_EQ(decode_snapshot(encode_snapshot(s)), s);
}

// Version 2 had no code digest after the identity: it still loads, as made by other code.
TEST(SnapshotFile, AVersionTwoFileLoadsAsMadeByAnotherVersion) {
  Snapshot s = menu_snapshot();
  ASSERT_FALSE(other_version(s));
  std::vector<std::uint8_t> v3 = encode_snapshot(s);
  std::size_t code_at = 14 + 2 + s.identity.size();
  std::vector<std::uint8_t> v2(v3.begin(), v3.begin() + std::ptrdiff_t(code_at));
  v2.insert(v2.end(), v3.begin() + std::ptrdiff_t(code_at + 2 + s.code.size()), v3.end() - 4);
  v2[8] = 2;
  std::uint32_t length = std::uint32_t(v2.size() + 4);
  for (int i = 0; i < 4; ++i) v2[10 + i] = std::uint8_t(length >> (8 * i));
  std::uint32_t crc = crc32(v2);
  for (int i = 0; i < 4; ++i) v2.push_back(std::uint8_t(crc >> (8 * i)));
  Snapshot old = decode_snapshot(v2);
  EXPECT_EQ(old.code, "");
  old.code = s.code;
  EXPECT_EQ(old, s);
  s.code.clear();
  EXPECT_EQ(other_version(s).value_or(""),
            std::string("made by another version of the program (it names no code; this is code ") +
                code_digest() + ")");
}

TEST(SnapshotFile, TruncatedAtAnyByteIsRefusedAsTruncated) {
  std::vector<std::uint8_t> bytes = encode_snapshot(menu_snapshot());
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    try {
      decode_snapshot(std::span(bytes).first(size));
      FAIL() << "decoded at " << size;
    } catch (const SnapshotError& e) {
      ASSERT_EQ(std::string(e.what()).rfind("truncated: ", 0), 0u) << size << ": " << e.what();
    }
  }
}

struct Fault {
  const char* name;
  std::vector<std::uint8_t> (*bytes)();
  const char* message;
};

std::vector<std::uint8_t> with_byte(std::size_t at, std::uint8_t value) {
  std::vector<std::uint8_t> b = encode_snapshot(menu_snapshot());
  b[at] = value;
  return b;
}

// The menu snapshot with its frame machine's data segment changed, its CRCs made right again.
Snapshot with_data_segment(void (*change)(zorban::DataSegment&)) {
  Snapshot s = menu_snapshot();
  auto memory = std::make_unique<zorban::ProgramMemory>();
  std::vector<std::uint8_t>& bytes = s.frame_machine[0].bytes;
  std::memcpy(static_cast<void*>(&memory->ds), bytes.data(), sizeof memory->ds);
  change(memory->ds);
  std::memcpy(bytes.data(), &memory->ds, sizeof memory->ds);
  return s;
}

// Every control class's Control slot names no routine: the replay's frame asks the menu's
// focused control for input before the key wait.
void no_control_routine(zorban::DataSegment& ds) {
  for (zorban::Table_CONTROL* t : zorban::control_tables(ds.ui.controls)) {
    t->Control = zorban::RoutineRef<zorban::ControlControl>{0x7FFF};
  }
}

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
                        s.identity = "zorban\n\x1b[31m"; })); },
                      "made by another build of the program ('zorban\\n\\x1B[31m'; this is"},
  {"tag_of_control_bytes", [] { return encode_snapshot(reencoded([](Snapshot& s) {
                        s.frame_machine[9].tag = "\x1b[2J"; })); },
                      "section '\\x1B[2J' where 'TIMR' belongs"},
  {"timer_missing",   [] { return encode_snapshot(reencoded([](Snapshot& s) {
                        s.frame_machine.erase(s.frame_machine.begin() + 9); })); },
                      "section 'PIC ' where 'TIMR' belongs"},
  {"input_too_late",  [] { return encode_snapshot(reencoded([](Snapshot& s) {
                        s.input.back().step = s.step; })); },
                      "input out of order or outside the snapshot's steps"},
  {"frame_after_step", [] { return encode_snapshot(reencoded([](Snapshot& s) {
                        s.frame_step = s.step + 1; })); },
                      "its frame step lies after its step"},
  {"step_far_past_its_frame", [] { return encode_snapshot(reencoded([](Snapshot& s) {
                        s.step = s.frame_step + 2000000000; })); },
                      "its input holds too few timer ticks for its 2000000000 steps after its frame"},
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
  std::vector<std::uint8_t> bytes = GetParam().bytes();
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  try {
    load_snapshot(path, ZORBAN_DATA_DIR);
    FAIL() << "read";
  } catch (const SnapshotError& e) {
    std::string message = e.what();
    EXPECT_EQ(message.rfind(path + ": ", 0), 0u) << message;
    EXPECT_NE(message.find(GetParam().message), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, SnapshotFileFault, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SnapshotFile, AMissingFileOrAFolderIsRefusedNamingIt) {
  testing_support::TempDir dir;
  std::string missing = (dir.path() / "none.snap").string();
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
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::string large = (dir.path() / "large.snap").string();
  std::ofstream{large}.close();
  std::filesystem::resize_file(large, kMostSnapshotBytes + 1);
  std::string largest = (dir.path() / "largest.snap").string();
  std::vector<std::uint8_t> bytes = encode_snapshot(menu_snapshot());
  bytes.resize(kMostSnapshotBytes);
  std::ofstream(largest, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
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
  EXPECT_EQ(program_identity().size(),
            std::string("zorban  layout 12345678").size() + std::string(ZORBAN_VERSION).size());
}

}  // namespace
}  // namespace host
