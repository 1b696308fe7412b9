/*
 * Dispatches int 10h on AH alone for a mode set but on all of AX for the VESA functions, handing
 * the work to the VGA and VESA devices.
 */
#include "pc/video_bios.h"

#include "pc/pc.h"

namespace pc {

namespace {

constexpr u8 kSetMode = 0x00;
constexpr u16 kModeInformation = 0x4F01;
constexpr u16 kWindowControl = 0x4F05;
constexpr u8 kKeepMemory = 0x80;
constexpr u16 kModeInformationBytes = 256;

}  // namespace

void VideoBios::call(Pc& pc, Regs& r) {
  if (r.ah() == kSetMode) {
    // AL=93h sets mode 13h and keeps memory.
    pc.vga.set_mode(r.al() & u8(~kKeepMemory), !(r.al() & kKeepMemory));
    pc.vesa.reset_window();
  } else if (r.ax == kModeInformation) {
    bool offered = pc.vesa.mode_info(r.cx, pc.far_ptr({r.di, r.es}, kModeInformationBytes));
    r.ax = offered ? 0x004F : 0x014F;
  } else if (r.ax == kWindowControl) {
    pc.vesa.window_routine(r);
  }
}

}  // namespace pc
