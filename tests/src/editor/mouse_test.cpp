/*
 * Checks the mouse from its driver up to the cursor and the map position. Some tests feed
 * movements to the simulated driver, which calls the installed event routine, and others call that
 * routine directly with registers of their own. The rest cover what start-up installs and what
 * DelMouse, Escape and the end of a whole run leave behind in the driver.
 */
#include "src/editor/mouse.h"

#include <gtest/gtest.h>

#include "host/common/runs/run_program.h"
#include "src/base/routines.h"
#include "src/display/video.h"
#include "src/frame/int.h"
#include "tests/src/editor/editor_fixture.h"

namespace zorban {
namespace {

// The routine's number serves as the offset in its far address.
constexpr pc::FarAddr kMouseInt{routine::MouseInt.number, kCodeSegment};
// Another program's event routine, installed before ours.
constexpr pc::FarAddr kOtherRoutine{0x1234, 0x5000};

class Mouse : public EditorFixture {
 protected:
  pc::Regs mouse(u16 function, u16 cx = 0, u16 dx = 0, u16 es = 0) {
    pc::Regs r;
    r.ax = function;
    r.cx = cx;
    r.dx = dx;
    r.es = es;
    pc.int33(r);
    return r;
  }
  void start() {
    SetupSVGA();
    SetMode(0x13);
    InitInts();
  }
  // Feeding only updates the driver's position and buttons; the event routine runs in the second
  // call.
  void move(i16 x, i16 y, u8 buttons) {
    pc.feed_mouse(x, y, buttons);
    pc.deliver_mouse_events();
  }

  FrameData& f = memory->ds.frame;
};

TEST_F(Mouse, StartUpInstallsMouseIntAndTakesTheClampedCentre) {
  start();
  EXPECT_EQ(pc.mouse.event_routine(), kMouseInt);
  // The mask asks for motion and for presses and releases of the left and right buttons.
  EXPECT_EQ(pc.mouse.call_mask(), 0x1F);
  EXPECT_EQ(e.nEditX, 320);
  EXPECT_EQ(e.nEditY, 100);
  EXPECT_TRUE(pc.interrupt_flag());
}

TEST_F(Mouse, SetupMouseLeavesInterruptsDisabled) {
  // Enabled first, so that finding them disabled afterwards can only be the work of SetupMouse.
  pc.sti();
  SetupMouse();
  EXPECT_FALSE(pc.interrupt_flag());
}

TEST_F(Mouse, DelMouseHandsBackTheDriverAsItWasBeforeStartUp) {
  // Function 0x0C installs an event routine, with the mask in cx and the address in es:dx.
  // DelMouse must bring back both after start() has replaced them.
  mouse(0x0C, 0x01, kOtherRoutine.offset, kOtherRoutine.segment);
  start();
  DelMouse();
  EXPECT_EQ(pc.mouse.event_routine(), kOtherRoutine);
  EXPECT_EQ(pc.mouse.call_mask(), 0x01);
  // The range is the reset driver's again: 0 to 639.
  pc.feed_mouse(600, 10, 0);
  // Under the program's own range the position would have stopped at 320.
  EXPECT_EQ(pc.mouse.x(), 600);
}

TEST_F(Mouse, EscapeLeavesTheDriverCallingNothingOfTheProgram) {
  start();
  pc.feed_scan_code(pc::scan::kEscape);
  EXPECT_THROW(pc.poll(pc::PollPoint::key_wait), pc::ProcessExit);
  EXPECT_EQ(pc.mouse.event_routine(), pc::FarAddr{});
  pc.feed_mouse(10, 10, 1);
  // Events must be free to arrive here, or the unchanged cursor would prove nothing about the
  // removed routine.
  pc.sti();
  pc.deliver_mouse_events();
  EXPECT_EQ(e.nEditX, 320);
}

// Ends the frame loop at the first shown frame, as a set quit flag would.
class QuitAtOnce : public pc::Host {
 public:
  void at_poll_point(pc::Pc&, pc::PollPoint) override { ds().frame.quit = 1; }
};

// The whole program's run binds its own instance.
TEST(MouseShutdown, LeavesTheDriverCallingNothingOfTheProgram) {
  auto memory = std::make_unique<ProgramMemory>();
  pc::Pc pc;
  QuitAtOnce host;
  EXPECT_EQ(host::run_program(pc, &host, *memory), 0);
  EXPECT_EQ(pc.mouse.event_routine(), pc::FarAddr{});
}

TEST_F(Mouse, MotionMovesTheCursorAndRightDragsScrollTheMap) {
  start();
  f.mapx = 100;
  f.mapy = 50;
  // The rows build on each other, each starting from the cursor and map the last one left.
  // Dragging from (300, 90) to (280, 95) changes the map by (-20, 5), from (100, 50) to (80, 55).
  // The later drag by (-140, -75) would go below zero on both axes, so both stop at 0.
  struct Case {
    const char* name;
    i16 x, y;
    u8 buttons;
    i16 nEditX, nEditY;
    u16 mapx, mapy;
  };
  // clang-format off
  const Case cases[] = {
    // name                        x    y    buttons  nEditX nEditY  mapx mapy
    {"move without buttons",       300, 90,  0,       300,   90,     100, 50},
    {"right press does not scroll", 300, 90, 2,       300,   90,     100, 50},
    {"right drag scrolls",         280, 95,  2,       280,   95,     80,  55},
    {"left drag does not scroll",  290, 95,  1,       290,   95,     80,  55},
    {"right drag stops at 0",      150, 20,  2,       150,   20,     0,   0},
    {"driver keeps the range",     400, 300, 0,       320,   200,    0,   0},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    move(c.x, c.y, c.buttons);
    EXPECT_EQ(e.nEditX, c.nEditX);
    EXPECT_EQ(e.nEditY, c.nEditY);
    EXPECT_EQ(f.mapx, c.mapx);
    EXPECT_EQ(f.mapy, c.mapy);
  }
}

TEST_F(Mouse, PositionsOutsideTheScreenAreClamped) {
  // Calling the routine directly passes by the driver's range, so the routine's own clamping is
  // tested. The -5 arrives as an unsigned register value and must be read as signed to end at 0,
  // not at 320.
  event(0x01, 0, -5, 250);
  EXPECT_EQ(e.nEditX, 0);
  EXPECT_EQ(e.nEditY, 200);
  event(0x01, 0, 400, -1);
  EXPECT_EQ(e.nEditX, 320);
  EXPECT_EQ(e.nEditY, 0);
}

TEST_F(Mouse, ReleaseReturnsToTheFirstDragMode) {
  e.nEditMode = 4;
  event(0x04, 0, 100, 100);
  EXPECT_EQ(e.nEditMode, 1);
}

}  // namespace
}  // namespace zorban
