/*
 * Checks how Pc turns an address and a length into a pointer, or throws ProgramFault, and how a
 * far call finds the code registered for a segment. The bounds cases run from a table against one
 * Pc with 256 bytes mapped at 0x1000; the other tests build their own Pc, so nothing carries over.
 */
#include "pc/pc.h"

#include <gtest/gtest.h>

#include <array>

namespace pc {
namespace {

struct FarPtrCase {
  const char* name;
  // Offset first, then segment: {0x00FF, 0x1000} is 1000:00FF.
  FarAddr address;
  // The huge length guards against 32-bit wrap: 0x10 + 0xFFFFFFF8 comes to 8, which would seem to
  // fit.
  u32 length;
  bool inside;
};

// clang-format off
const FarPtrCase kFarPtrCases[] = {
  // name                      address           length       inside
  {"mapped, whole",            {0x0000, 0x1000}, 0x100,       true},
  {"mapped, last byte",        {0x00FF, 0x1000}, 1,           true},
  {"mapped, one past",         {0x00FF, 0x1000}, 2,           false},
  {"mapped, empty at end",     {0x0100, 0x1000}, 0,           true},
  {"mapped, huge length",      {0x0010, 0x1000}, 0xFFFFFFF8u, false},
  {"unmapped segment",         {0x0000, 0x2000}, 1,           false},
  {"text memory, 4000 bytes",  {0x0000, 0xB000}, 4000,        true},
  {"text memory, byte 4000",   {0x0FA0, 0xB000}, 1,           false},
  {"video window, 64 KB",      {0x0000, 0xA000}, 65536,       true},
  {"video window, past 64 KB", {0xFFFF, 0xA000}, 2,           false},
};
// clang-format on

TEST(Pc, FarPtrChecksTheSegmentBounds) {
  Pc pc;
  std::array<u8, 0x100> bytes{};
  pc.map_segment(0x1000, bytes);
  for (const auto& c : kFarPtrCases) {
    SCOPED_TRACE(c.name);
    if (c.inside) {
      EXPECT_NO_THROW(pc.far_ptr(c.address, c.length));
    } else {
      EXPECT_THROW(pc.far_ptr(c.address, c.length), pc::ProgramFault);
    }
  }
}

TEST(Pc, FarPtrReachesTheMappedBytes) {
  Pc pc;
  std::array<u8, 16> bytes{};
  pc.map_segment(0x1000, bytes);
  EXPECT_EQ(pc.far_ptr({5, 0x1000}, 1), &bytes[5]);
  // Text memory answers without a map_segment call.
  EXPECT_EQ(pc.far_ptr({8, TextMemory::kSegment}, 2), pc.text.bytes().data() + 8);
}

TEST(Pc, FarCallWhereNoCodeLiesIsAnError) {
  Pc pc;
  Regs r;
  EXPECT_THROW(pc.call_far({0x10, 0x3000}, r), pc::ProgramFault);
}

TEST(Pc, FarCallReachesTheProgramCodeWithItsOffset) {
  Pc pc;
  u16 seen = 0;
  // The offset arrives as an argument, so one function can stand for many entry points.
  pc.set_program_code(0x0800, [&](u16 offset, Regs& r) {
    seen = offset;
    r.ax = 0x1234;
  });
  Regs r;
  pc.call_far({0x42, 0x0800}, r);
  EXPECT_EQ(seen, 0x42);
  EXPECT_EQ(r.ax, 0x1234);
}

}  // namespace
}  // namespace pc
