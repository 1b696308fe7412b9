// The snapshot file: what it holds comes back whole, and every fault of a file is refused
// with a message naming the file and the fault.

#include "host/common/snapshots/snapshot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "host/common/snapshots/program_identity.h"
#include "host/headless/headless_host.h"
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

std::size_t middle() {
  return encode_snapshot(menu_snapshot()).size() / 2;
}

// clang-format off
const Fault kFaults[] = {
  {"wrong_magic",     [] { return with_byte(0, 'X'); },
                      "not a zorban snapshot"},
  {"other_version",   [] { return with_byte(8, 2); },
                      "format version 2, and this build reads version 1"},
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
  {"timer_missing",   [] { return encode_snapshot(reencoded([](Snapshot& s) {
                        s.frame_machine.erase(s.frame_machine.begin() + 9); })); },
                      "section 'PIC ' where 'TIMR' belongs"},
  {"input_too_late",  [] { return encode_snapshot(reencoded([](Snapshot& s) {
                        s.input.back().step = s.step; })); },
                      "input out of order or outside the snapshot's steps"},
  {"frame_after_step", [] { return encode_snapshot(reencoded([](Snapshot& s) {
                        s.frame_step = s.step + 1; })); },
                      "its frame step lies after its step"},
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
    read_snapshot(path, ZORBAN_DATA_DIR);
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
          read_snapshot(missing, ZORBAN_DATA_DIR);
        } catch (const SnapshotError& e) {
          EXPECT_EQ(std::string(e.what()), missing + ": No such file or directory");
          throw;
        }
      },
      SnapshotError);
  EXPECT_THROW(
      {
        try {
          read_snapshot(dir.path().string(), ZORBAN_DATA_DIR);
        } catch (const SnapshotError& e) {
          EXPECT_EQ(std::string(e.what()), dir.path().string() + ": not a regular file");
          throw;
        }
      },
      SnapshotError);
}

TEST(ProgramIdentity, NamesTheProgramItsVersionAndItsLayout) {
  EXPECT_EQ(program_identity().rfind(std::string("zorban ") + ZORBAN_VERSION + " layout ", 0), 0u);
  EXPECT_EQ(program_identity().size(),
            std::string("zorban  layout 12345678").size() + std::string(ZORBAN_VERSION).size());
}

}  // namespace
}  // namespace host
