/*
 * Tests the emulated mouse driver from both sides: a program's calls through interrupt 33h and the
 * host's position and button reports. feed_mouse() clamps a report to the driver's ranges,
 * compares it with the previous state and queues an event if the installed mask wants it;
 * deliver_mouse_events() then calls the program's routine. The fixture's routine records the
 * registers of each call, so a test compares lists of calls. The segment buffer serves the
 * driver's save and restore functions.
 */
#include "pc/pc.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "tests/pc/test_memory.h"

namespace pc {
namespace {

constexpr u16 kRoutine = 0x0042;

// The registers the routine is entered with: AX holds the event flags, BX the buttons, CX and DX
// the position. The equality operator lets the tests compare whole lists.
struct Call {
  u16 flags, buttons, x, y;
  friend bool operator==(const Call&, const Call&) = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Call.
void PrintTo(const Call& c, std::ostream* os) {
  *os << "{flags " << c.flags << ", buttons " << c.buttons << ", " << c.x << ", " << c.y << "}";
}

class MouseDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc.map_segment(kSegment, buffer);
    pc.set_program_code(kCode, [this](u16 offset, Regs& r) {
      EXPECT_EQ(offset, kRoutine);
      calls.push_back({r.ax, r.bx, r.cx, r.dx});
      flag_in_routine = pc.interrupt_flag();
    });
    pc.sti();
  }
  Regs mouse(u16 function, u16 cx = 0, u16 dx = 0, u16 es = 0) {
    Regs r;
    r.ax = function;
    r.cx = cx;
    r.dx = dx;
    r.es = es;
    pc.int33(r);
    return r;
  }
  // The set-up a program does: enable, reset, routine with mask 1Fh, 0..320 by 0..200.
  void set_up_driver(u16 mask = 0x1F) {
    mouse(0x20);
    // The reset comes before the routine and the ranges are set, because it would remove both.
    mouse(0x21);
    mouse(0x0C, mask, kRoutine, kCode);
    mouse(0x07, 0, 320);
    mouse(0x08, 0, 200);
  }
  // Earlier calls are cleared first, so the result holds just those made for this report and
  // anything still queued.
  std::vector<Call> feed_and_deliver(i16 x, i16 y, u8 buttons) {
    calls.clear();
    pc.feed_mouse(x, y, buttons);
    pc.deliver_mouse_events();
    return calls;
  }

  Pc pc;
  std::array<u8, 768> buffer{};
  std::vector<Call> calls;
  // Starts as true, so that a test finding it false knows the routine ran with the flag clear.
  bool flag_in_routine = true;
};

struct EventCase {
  const char* name;
  i16 x, y;
  u8 buttons;
  std::vector<Call> expected;
};

// The rows run in order on one driver, each judged against the state the row before it left. Flag
// bits add up: releasing left (04h) while pressing right (08h) gives 0Ch. At the edge, 330 and 260
// clamp to 320 and 200 again, so nothing has changed and no event results.
TEST_F(MouseDriverTest, TurnsChangesIntoEvents) {
  set_up_driver();
  // clang-format off
  const EventCase cases[] = {
    // name                 x    y   buttons  calls: flags buttons x y
    {"move",                10,  20, 0,       {{0x01, 0, 10, 20}}},
    {"no change",           10,  20, 0,       {}},
    {"left press",          10,  20, 1,       {{0x02, 1, 10, 20}}},
    {"drag",                15,  18, 1,       {{0x01, 1, 15, 18}}},
    {"left release",        15,  18, 0,       {{0x04, 0, 15, 18}}},
    {"right press",         15,  18, 2,       {{0x08, 2, 15, 18}}},
    {"right release",       15,  18, 0,       {{0x10, 0, 15, 18}}},
    {"move and left press", 30,  40, 1,       {{0x03, 1, 30, 40}}},
    {"swap buttons",        30,  40, 2,       {{0x0C, 2, 30, 40}}},
    {"clamped low",         -5, -9,  2,       {{0x01, 2, 0, 0}}},
    {"clamped high",        400, 250, 2,      {{0x01, 2, 320, 200}}},
    {"held at the edge",    330, 260, 2,      {}},
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(feed_and_deliver(c.x, c.y, c.buttons), c.expected);
  }
}

TEST_F(MouseDriverTest, PositionReadsBackWithinTheRanges) {
  set_up_driver();
  pc.feed_mouse(500, -3, 1);
  Regs r = mouse(0x03);
  EXPECT_EQ(r.bx, 1);
  EXPECT_EQ(r.cx, 320);
  EXPECT_EQ(r.dx, 0);
}

// The reset puts the cursor at x = 320, so a range of 0 to 100 has to pull it to 100 without any
// movement being reported.
TEST_F(MouseDriverTest, SettingARangeMovesTheCursorIntoIt) {
  mouse(0x21);
  mouse(0x07, 0, 100);
  EXPECT_EQ(mouse(0x03).cx, 100);
}

TEST_F(MouseDriverTest, RangesAreSignedAndMayBeGivenReversed) {
  set_up_driver();
  // -10 is passed as FFF6h. Read as unsigned it would be 65526, and the clamp to -10 below would
  // fail.
  mouse(0x07, 10, u16(-10));
  pc.feed_mouse(-20, 0, 0);
  EXPECT_EQ(pc.mouse.x(), -10);
  pc.feed_mouse(20, 0, 0);
  EXPECT_EQ(pc.mouse.x(), 10);
}

// With mask 02h a report that moves and presses left gives flags 02h and not 03h: the mask removes
// unwanted bits as well as whole events.
TEST_F(MouseDriverTest, CallMaskFiltersEventsAndTheirFlags) {
  set_up_driver(0x02);
  EXPECT_EQ(feed_and_deliver(10, 10, 0), (std::vector<Call>{}));
  EXPECT_EQ(feed_and_deliver(20, 20, 1), (std::vector<Call>{{0x02, 1, 20, 20}}));
  EXPECT_EQ(feed_and_deliver(20, 20, 0), (std::vector<Call>{}));
}

TEST_F(MouseDriverTest, EventsWaitForTheDeliveryPointAndKeepTheirOrder) {
  set_up_driver();
  pc.feed_mouse(10, 10, 0);
  pc.feed_mouse(10, 10, 1);
  // This poll point delivers keyboard bytes, but mouse events wait for their own delivery call.
  pc.poll(PollPoint::key_wait);
  EXPECT_TRUE(calls.empty());
  pc.deliver_mouse_events();
  EXPECT_EQ(calls, (std::vector<Call>{{0x01, 0, 10, 10}, {0x02, 1, 10, 10}}));
}

// Delivery with the flag clear keeps the event for later instead of dropping it. While the routine
// runs the flag is clear, and afterwards it is set again.
TEST_F(MouseDriverTest, HeldWhileTheInterruptFlagIsClearAndRunWithItClear) {
  set_up_driver();
  pc.feed_mouse(10, 10, 0);
  pc.cli();
  pc.deliver_mouse_events();
  EXPECT_TRUE(calls.empty());
  pc.sti();
  pc.deliver_mouse_events();
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_FALSE(flag_in_routine);
  EXPECT_TRUE(pc.interrupt_flag());
}

TEST_F(MouseDriverTest, ResetRemovesTheRoutineAndCentresTheCursor) {
  set_up_driver();
  pc.feed_mouse(10, 10, 0);
  // The reset reports an installed driver (FFFFh) with 2 buttons and discards the event queued
  // before it.
  Regs r = mouse(0x21);
  EXPECT_EQ(r.ax, 0xFFFF);
  EXPECT_EQ(r.bx, 2);
  pc.deliver_mouse_events();
  EXPECT_TRUE(calls.empty());
  // Moves the cursor away from the centre, so that the second reset visibly brings it back to 320,
  // 100.
  EXPECT_EQ(feed_and_deliver(600, 150, 0), (std::vector<Call>{}));
  mouse(0x21);
  r = mouse(0x03);
  EXPECT_EQ(r.cx, 320);
  EXPECT_EQ(r.dx, 100);
}

TEST_F(MouseDriverTest, InstallingARoutineDropsEventsFedBefore) {
  pc.feed_mouse(10, 10, 1);
  mouse(0x0C, 0x1F, kRoutine, kCode);
  pc.deliver_mouse_events();
  EXPECT_TRUE(calls.empty());
}

// Function 15h gives the size the state needs in BX, 16h saves it at ES:DX and 17h restores it.
// The state saved here has no routine, so neither the event already queued nor a new one may lead
// to a call.
TEST_F(MouseDriverTest, StateSavedBeforeSetUpRestoresADriverCallingNothing) {
  Regs size = mouse(0x15);
  ASSERT_LE(size.bx, buffer.size());
  mouse(0x16, 0, 0, kSegment);
  set_up_driver();
  pc.feed_mouse(10, 10, 1);
  mouse(0x17, 0, 0, kSegment);
  EXPECT_EQ(pc.mouse.event_routine(), FarAddr{});
  pc.deliver_mouse_events();
  EXPECT_EQ(feed_and_deliver(50, 50, 0), (std::vector<Call>{}));
}

// Nothing is saved first: the buffer still holds its initial zeros, which must read as a state
// without a routine.
TEST_F(MouseDriverTest, ZeroFilledBufferRestoresADriverCallingNothing) {
  set_up_driver();
  mouse(0x17, 0, 0, kSegment);
  EXPECT_EQ(feed_and_deliver(50, 50, 1), (std::vector<Call>{}));
}

// The reset in between wipes the set-up, so what follows comes from the restored state. The
// position reads 30 again, and 999 clamps to the restored limit of 320 and reaches the routine as
// a plain move.
TEST_F(MouseDriverTest, SaveAndRestoreBringBackRoutineMaskAndRanges) {
  set_up_driver();
  pc.feed_mouse(30, 40, 0);
  mouse(0x16, 0, 0, kSegment);
  mouse(0x21);
  mouse(0x17, 0, 0, kSegment);
  EXPECT_EQ(mouse(0x03).cx, 30);
  EXPECT_EQ(feed_and_deliver(999, 40, 0), (std::vector<Call>{{0x01, 0, 320, 40}}));
}

}  // namespace
}  // namespace pc
