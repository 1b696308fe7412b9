/*
 * Takes over the timer and keyboard vectors and gives them back at exit. The handlers meet in
 * key_table: key_handler writes it, clk_handler reads it on each tick, and either leaves through
 * error() on Escape. The mask and old vectors saved by InitInts are what RemoveInts restores, so
 * it must run second.
 */
#include "src/frame/int.h"

#include "pc/ports.h"
#include "pc/scan_codes.h"
#include "src/base/dos_services.h"
#include "src/base/keys.h"
#include "src/base/routines.h"
#include "src/display/video.h"
#include "src/editor/mouse.h"
#include "src/frame/instance.h"

namespace zorban {

namespace {

constexpr u8 kTimerVector = 8;
constexpr u8 kKeyboardVector = 9;

void end_of_interrupt() {
  machine().out8(pc::port::kPicCommand, pc::port::kEndOfInterrupt);
}

// The routine's number serves as the offset within kCodeSegment.
pc::FarAddr handler_address(RoutineRef<InterruptHandler> r) {
  return {r.number, kCodeSegment};
}

// The Escape exit: never returns to the interrupted code.
[[noreturn]] void error() {
  // Both handlers get here before their own end of interrupt; without this one the controller
  // would hold back interrupts of the same and lower priority.
  end_of_interrupt();
  DelMouse();
  RemoveInts();
  SetMode(3);
  end_of_interrupt();
  machine().sti();
  dos_exit(0);
}

}  // namespace

pc::FarAddr installed_key_handler() {
  return handler_address(routine::key_handler);
}

pc::FarAddr installed_clk_handler() {
  return handler_address(routine::clk_handler);
}

void InitInts() {
  SetupMouse();
  FrameData& f = ds().frame;
  machine().cli();
  f.old_21 = machine().in8(pc::port::kPicMask);
  // Line 0, the timer, unmasked.
  machine().out8(pc::port::kPicMask, u8(f.old_21 & 0xFE));
  // Each old vector is saved before it is replaced, with interrupts off: key_handler calls through
  // oldkeyint from its first key on.
  f.oldclkint = dos_get_vector(kTimerVector);
  dos_set_vector(kTimerVector, installed_clk_handler());
  f.oldkeyint = dos_get_vector(kKeyboardVector);
  dos_set_vector(kKeyboardVector, installed_key_handler());
  end_of_interrupt();
  machine().sti();
}

void RemoveInts() {
  FrameData& f = ds().frame;
  machine().cli();
  machine().out8(pc::port::kPicMask, f.old_21);
  dos_set_vector(kTimerVector, f.oldclkint);
  dos_set_vector(kKeyboardVector, f.oldkeyint);
  machine().sti();
}

void key_handler(pc::Regs& r) {
  u8 b = machine().in8(pc::port::kKeyboardData);
  // The prefix bytes E0h and E1h read as releases of entries 60h and 61h.
  if (b & pc::scan::kBreakBit) {
    // A release is the key's code with the top bit set, so 9Eh clears entry 1Eh.
    ds().frame.key_table[b - pc::scan::kBreakBit] = 0;
  } else {
    ds().frame.key_table[b] = 1;
    if (b == pc::scan::kEscape) error();
  }
  u8 control = machine().in8(pc::port::kKeyboardControl);
  // The acknowledge bit is pulsed: set, then the port's earlier value is written back.
  machine().out8(pc::port::kKeyboardControl, u8(control | pc::port::kKeyboardAcknowledge));
  machine().out8(pc::port::kKeyboardControl, control);
  end_of_interrupt();
  machine().call_far(ds().frame.oldkeyint, r);
}

// Unlike key_handler, this does not pass the interrupt on; oldclkint is kept only for RemoveInts.
void clk_handler(pc::Regs&) {
  if (test_key(pc::scan::kEscape)) error();
  end_of_interrupt();
  machine().sti();
}

}  // namespace zorban
