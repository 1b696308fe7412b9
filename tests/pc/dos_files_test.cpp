/*
 * Runs DOS file calls through interrupt 21h against a real temporary directory and checks both the
 * returned registers and what happened on the host. The fixture maps one block of memory as a
 * segment and keeps names, data and the find record at fixed offsets in it, so a call's input and
 * output are plain bytes a test can look at. Helpers fill the registers and return them after the
 * call: carry set means failure, with the error code in AX. Handles come back in AX from open and
 * create and are passed on to transfer, seek and close.
 */
#include "pc/dos_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "pc/pc.h"
#include "tests/pc/test_memory.h"
#include "tests/temp_dir.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

// A PC whose DOS directory is a fresh temporary directory inside a parent of its own, so that
// a test can see whether anything reached the parent.
class DosFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = parent / "dir";
    fs::create_directories(dir);
    pc.map_segment(kSegment, memory);
    pc.dos.set_directory(dir.string());
    // Function 1Ah sets the address where find first later writes its record, so it has to run
    // before the first find_first().
    Regs r;
    r.ax = 0x1A00;
    r.ds = kSegment;
    r.dx = kRecord;
    pc.int21(r);
  }
  static void write_host_file(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string read_host_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // DOS takes the name at DS:DX and reads up to a zero byte. The zero is written each time because
  // a longer name from an earlier call may still lie there.
  Regs with_name(u16 ax, const std::string& name) {
    std::copy(name.begin(), name.end(), memory.begin() + kName);
    memory[kName + name.size()] = 0;
    Regs r;
    r.ax = ax;
    r.ds = kSegment;
    r.dx = kName;
    pc.int21(r);
    return r;
  }
  Regs find_first(const std::string& name) { return with_name(0x4E00, name); }
  Regs open(const std::string& name) { return with_name(0x3D00, name); }
  Regs create(const std::string& name) { return with_name(0x3C00, name); }
  // The function number goes in AH: 3Fh reads, 40h writes. On success AX holds the number of bytes
  // moved, which may be less than the count asked for.
  Regs transfer(u8 function, u16 handle, u16 count) {
    Regs r;
    r.ax = u16(function << 8);
    r.bx = handle;
    r.cx = count;
    r.ds = kSegment;
    r.dx = kBuffer;
    pc.int21(r);
    return r;
  }
  // The signed offset is split with its high half in CX and its low half in DX, so -5 becomes
  // FFFFh and FFFBh. Origin 0 counts from the start, 1 from the current position and 2 from the
  // end.
  Regs seek(u16 handle, u8 origin, i32 offset) {
    Regs r;
    r.ax = u16(0x4200 | origin);
    r.bx = handle;
    r.cx = u16(u32(offset) >> 16);
    r.dx = u16(offset);
    pc.int21(r);
    return r;
  }
  Regs close(u16 handle) {
    Regs r;
    r.ax = 0x3E00;
    r.bx = handle;
    pc.int21(r);
    return r;
  }
  // In the find record the size is a little-endian 32-bit value at offset 26 and the name, ended
  // by a zero byte, starts at offset 30.
  std::string record_name() const { return reinterpret_cast<const char*>(&memory[kRecord + 30]); }
  u32 record_size() const {
    return memory[kRecord + 26] | memory[kRecord + 27] << 8 | memory[kRecord + 28] << 16 |
           u32(memory[kRecord + 29]) << 24;
  }

  // The order of these members matters: parent is initialised from temp, and pc, being last, is
  // destroyed before the memory mapped into it and before the temporary directory.
  testing_support::TempDir temp;
  fs::path parent = temp.path();
  fs::path dir;
  std::vector<u8> memory = std::vector<u8>(65536);
  Pc pc;
};

// A name must match a regular file directly in the directory, whatever its case. Paths, drive
// letters, wildcards, links and subdirectories are refused. The hidden file is the one split case:
// find first passes over it, but open accepts it.
TEST_F(DosFilesTest, NamesFindOnlyNormalFilesOfTheDirectory) {
  write_host_file(dir / "panel.pcx", "12345");
  write_host_file(dir / ".hidden", "x");
  fs::create_directory(dir / "sub");
  write_host_file(dir / "sub" / "inner.txt", "x");
  write_host_file(parent / "outside.txt", "x");
  fs::create_symlink(parent / "outside.txt", dir / "link.txt");
  struct Case {
    const char* name;
    bool found;
    bool opens;
  };
  // clang-format off
  const Case cases[] = {
    {"panel.pcx",          true,  true},
    {"PANEL.PCX",          true,  true},
    {"Panel.Pcx",          true,  true},
    {"missing.pcx",        false, false},
    {".hidden",            false, true},
    {"sub",                false, false},
    {"sub/inner.txt",      false, false},
    {"sub\\inner.txt",     false, false},
    {"../outside.txt",     false, false},
    {"..",                 false, false},
    {"link.txt",           false, false},
    {"C:panel.pcx",        false, false},
    {"*.pcx",              false, false},
    {"",                   false, false},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Regs found = find_first(c.name);
    EXPECT_EQ(found.carry, !c.found);
    // Failures differ by call: find first reports 12h (no more files), open reports 02h (file not
    // found).
    if (!c.found) {
      EXPECT_EQ(found.ax, 0x12);
    }
    Regs opened = open(c.name);
    EXPECT_EQ(opened.carry, !c.opens);
    if (c.opens) {
      EXPECT_FALSE(close(opened.ax).carry);
    } else {
      EXPECT_EQ(opened.ax, 0x02);
    }
  }
}

// 70000 is 11170h, so the check fails if just the low 16 bits of the size are stored. The host
// name has mixed case and the record shows it in capitals.
TEST_F(DosFilesTest, FindFirstFillsTheRecord) {
  write_host_file(dir / "Panel.pcx", std::string(70000, 'x'));
  ASSERT_FALSE(find_first("PANEL.PCX").carry);
  EXPECT_EQ(record_size(), 70000u);
  EXPECT_EQ(record_name(), "PANEL.PCX");
}

// With several names differing in case, an exact match wins, else the first in name order.
TEST_F(DosFilesTest, AnExactNameWinsOverOtherCases) {
  write_host_file(dir / "A.TXT", "upper");
  write_host_file(dir / "a.txt", "lower");
  write_host_file(dir / "A.txt", "mixed");
  // "a.TXT" matches none of the files exactly, so the first in name order is taken: capitals sort
  // before small letters, which puts A.TXT ahead of A.txt and a.txt. The contents are five letters
  // long in each file, hence the fixed count below.
  for (auto [name, expected] :
       {std::pair{"a.txt", "lower"}, {"A.TXT", "upper"}, {"a.TXT", "upper"}}) {
    SCOPED_TRACE(name);
    Regs opened = open(name);
    ASSERT_FALSE(opened.carry);
    EXPECT_EQ(transfer(0x3F, opened.ax, 10).ax, 5);
    EXPECT_EQ(std::string(memory.begin() + kBuffer, memory.begin() + kBuffer + 5), expected);
    close(opened.ax);
  }
}

TEST_F(DosFilesTest, ReadsStopAtTheEndOfTheFile) {
  write_host_file(dir / "data.bin", "abcdefgh");
  int transfers = 0;
  pc.dos.files.watch_transfers([&transfers](const DosFiles::Transfer&) { ++transfers; });
  Regs opened = open("data.bin");
  ASSERT_FALSE(opened.carry);
  u16 handle = opened.ax;
  // Eight bytes read five at a time give 5, then 3, then 0. Reaching the end is not an error:
  // carry stays clear and AX tells how much came.
  EXPECT_EQ(transfer(0x3F, handle, 5).ax, 5);
  EXPECT_EQ(transfer(0x3F, handle, 5).ax, 3);
  EXPECT_EQ(transfer(0x3F, handle, 5).ax, 0);
  // The empty third read leaves the buffer alone, so the three bytes of the second read are still
  // there.
  EXPECT_EQ(std::string(memory.begin() + kBuffer, memory.begin() + kBuffer + 3), "fgh");
  Regs written = transfer(0x40, handle, 1);
  EXPECT_TRUE(written.carry) << "opened read only";
  EXPECT_EQ(written.ax, 0x05);
  // The watcher saw the three reads, the empty one included, but not the refused write.
  EXPECT_EQ(transfers, 3);
  EXPECT_FALSE(close(handle).carry);
  // A closed handle gives error 06h (invalid handle), both when closed again and when read.
  EXPECT_EQ(close(handle).ax, 0x06);
  EXPECT_EQ(transfer(0x3F, handle, 1).ax, 0x06);
}

// Creating "out.bin" empties the existing OUT.BIN and keeps its host name instead of making a
// second file. Four bytes are written, then a write of zero bytes at position 1 cuts the file
// there, which leaves a single "z".
TEST_F(DosFilesTest, CreateWriteAndSeek) {
  write_host_file(dir / "OUT.BIN", "old contents");
  Regs created = create("out.bin");
  ASSERT_FALSE(created.carry);
  u16 handle = created.ax;
  std::fill_n(memory.begin() + kBuffer, 4, 'z');
  EXPECT_EQ(transfer(0x40, handle, 4).ax, 4);
  Regs end = seek(handle, 2, 0);
  EXPECT_FALSE(end.carry);
  EXPECT_EQ(end.ax, 4);
  EXPECT_EQ(end.dx, 0);
  EXPECT_EQ(seek(handle, 0, 1).ax, 1);
  EXPECT_EQ(transfer(0x40, handle, 0).ax, 0) << "writing nothing cuts the file here";
  EXPECT_EQ(seek(handle, 1, 0).ax, 1);
  EXPECT_TRUE(seek(handle, 0, -5).carry);
  close(handle);
  EXPECT_EQ(read_host_file(dir / "OUT.BIN"), "z");
  EXPECT_FALSE(fs::exists(dir / "out.bin"));
}

// Create would empty an existing file, so following the link would destroy the target outside. Its
// contents are checked as well as the carry flag.
TEST_F(DosFilesTest, CreateStaysInsideTheDirectory) {
  fs::create_directory(dir / "sub");
  write_host_file(parent / "outside.txt", "keep");
  fs::create_symlink(parent / "outside.txt", dir / "link.txt");
  for (const char* name : {"../escape.txt", "sub/new.txt", "..", "sub", "link.txt", ""}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(create(name).carry);
  }
  EXPECT_EQ(read_host_file(parent / "outside.txt"), "keep");
  EXPECT_FALSE(fs::exists(parent / "escape.txt"));
  EXPECT_FALSE(fs::exists(dir / "sub" / "new.txt"));
}

// Handles run from 5 to 19, which makes 15; the next open gives 04h (too many open files). After
// one is closed it is the single free handle, so the next open must return it.
TEST_F(DosFilesTest, HandlesRunOut) {
  write_host_file(dir / "f", "x");
  std::vector<u16> handles;
  for (;;) {
    Regs r = open("f");
    if (r.carry) {
      EXPECT_EQ(r.ax, 0x04);
      break;
    }
    handles.push_back(r.ax);
  }
  EXPECT_EQ(handles.size(), 15u);
  EXPECT_EQ(handles.front(), 5);
  close(handles[3]);
  EXPECT_EQ(open("f").ax, handles[3]);
}

}  // namespace
}  // namespace pc
