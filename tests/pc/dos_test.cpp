/*
 * Checks DOS program exit, console input and the flush call through interrupt 21h. Keys are queued
 * as scan codes by type(), translated during the poll, and read back one byte at a time by
 * console_input(), which gives nullopt when nothing waits.
 */
#include "pc/pc.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace pc {
namespace {

class DosTest : public ::testing::Test {
 protected:
  void type(const std::vector<u8>& bytes) {
    for (u8 b : bytes) pc.feed_scan_code(b);
    pc.sti();
    pc.poll(PollPoint::key_wait);
  }
  std::optional<u8> console_input() {
    Regs r;
    r.ax = 0x0600;
    r.dx = 0x00FF;
    pc.int21(r);
    if (r.zero) return std::nullopt;
    return r.al();
  }
  // Function 0Ch empties the keyboard buffer and then runs the input function named in AL. FFh
  // names none, so the call just flushes; with 06h, DL = FFh makes it a read.
  Regs flush(u8 then) {
    Regs r;
    r.ax = u16(0x0C00 | then);
    r.dx = 0x00FF;
    pc.int21(r);
    return r;
  }
  Pc pc;
};

TEST_F(DosTest, ExitThrowsTheCode) {
  for (u8 code : {0, 3, 255}) {
    SCOPED_TRACE(code);
    Regs r;
    r.ax = u16(0x4C00 | code);
    // Exit does not return to its caller but leaves int21 as an exception carrying AL, so the line
    // after the call is reached just on failure.
    try {
      pc.int21(r);
      ADD_FAILURE() << "exit returned";
    } catch (const ProcessExit& e) {
      EXPECT_EQ(e.code, code);
    }
  }
}

TEST_F(DosTest, ConsoleInputNeverWaits) {
  EXPECT_EQ(console_input(), std::nullopt);
  type({0x1E});
  EXPECT_EQ(console_input(), 'a');
  EXPECT_EQ(console_input(), std::nullopt);
}

TEST_F(DosTest, ExtendedKeyComesAsZeroThenItsScanCode) {
  type({0x3B, 0x1E});
  EXPECT_EQ(console_input(), 0x00);
  EXPECT_EQ(console_input(), 0x3B);
  EXPECT_EQ(console_input(), 'a');
}

TEST_F(DosTest, FlushDiscardsPendingKeys) {
  type({0x1E, 0x30, 0x2E});
  flush(0xFF);
  EXPECT_EQ(console_input(), std::nullopt);
}

// After the leading zero is read, the scan code 48h is still owed to the program. The flush must
// drop that half too, or the next read would return it as a character.
TEST_F(DosTest, FlushDiscardsAPendingExtendedCode) {
  type({0x48});
  EXPECT_EQ(console_input(), 0x00);
  flush(0xFF);
  EXPECT_EQ(console_input(), std::nullopt);
}

TEST_F(DosTest, FlushThenConsoleInputReadsWhatIsTypedAfter) {
  type({0x1E});
  Regs r = flush(0x06);
  EXPECT_TRUE(r.zero);
  type({0x30});
  EXPECT_EQ(console_input(), 'b');
}

TEST_F(DosTest, UnknownFunctionFails) {
  Regs r;
  r.ax = 0x7700;
  pc.int21(r);
  EXPECT_TRUE(r.carry);
  EXPECT_EQ(r.ax, 0x0001);
}

}  // namespace
}  // namespace pc
