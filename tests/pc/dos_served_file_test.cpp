// A file the emulated DOS serves from memory, as the fuzz targets give their inputs.

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "pc/pc.h"
#include "tests/pc/test_memory.h"
#include "tests/temp_dir.h"

namespace pc {
namespace {

// The directory is empty, so the name can only come from the served descriptor, and it matches
// although it is asked for in another case.
TEST(DosServedFile, IsFoundAndReadFromItsStartAtEveryOpen) {
  testing_support::TempDir dir;
  std::vector<u8> memory(65536);
  Pc pc;
  pc.map_segment(kSegment, memory);
  pc.dos.set_directory(dir.path().string());
  int fd = ::memfd_create("served", MFD_CLOEXEC);
  ASSERT_GE(fd, 0);
  // The write leaves the descriptor's own offset at 8, the end of the data, so a read that relied
  // on that offset would return nothing.
  ASSERT_EQ(::write(fd, "abcdefgh", 8), 8);
  pc.dos.files.serve("panel.pcx", fd);

  auto call = [&](u16 ax, u16 bx, u16 cx, u16 dx) {
    Regs r;
    r.ax = ax;
    r.bx = bx;
    r.cx = cx;
    r.ds = kSegment;
    r.dx = dx;
    pc.int21(r);
    return r;
  };
  std::string name = "PANEL.PCX";
  // No terminator is copied, because the memory starts out zero-filled and nothing has been
  // written after the name.
  std::copy(name.begin(), name.end(), memory.begin() + kName);
  call(0x1A00, 0, 0, kRecord);
  ASSERT_FALSE(call(0x4E00, 0, 0, kName).carry);
  EXPECT_EQ(memory[kRecord + 26], 8) << "the size in the find record";

  Regs first = call(0x3D00, 0, 0, kName);
  Regs second = call(0x3D00, 0, 0, kName);
  ASSERT_FALSE(first.carry);
  ASSERT_FALSE(second.carry);
  // The two handles are read in turn. The first moves to position 5, yet the second still starts
  // at "abc", and the first then gets just the 3 bytes it has left.
  EXPECT_EQ(call(0x3F00, first.ax, 5, kBuffer).ax, 5);
  EXPECT_EQ(call(0x3F00, second.ax, 3, kBuffer).ax, 3);
  EXPECT_EQ(std::string(memory.begin() + kBuffer, memory.begin() + kBuffer + 3), "abc");
  EXPECT_EQ(call(0x3F00, first.ax, 5, kBuffer).ax, 3) << "each open has its own position";
  EXPECT_EQ(call(0x4000, first.ax, 1, kBuffer).ax, 0x05) << "served read only";
  EXPECT_FALSE(call(0x3E00, first.ax, 0, 0).carry);
  EXPECT_FALSE(call(0x3E00, second.ax, 0, 0).carry);
  ::close(fd);
}

}  // namespace
}  // namespace pc
