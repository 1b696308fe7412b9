#pragma once
// The emulated PC: one object owning every device. The program reaches it through ports
// (in8/out8/out16), interrupt services taking a register set (int10/int21/int33), far calls
// into code (call_far) and far memory (far_ptr). The host feeds it scan codes, mouse positions
// and timer ticks; they are queued and delivered at poll points, so a run is deterministic.
//
// Memory map (segment -> what answers there):
//   program-mapped segments  the program's data segment and back buffer (map_segment)
//   A000h                    the 64 KB VESA window onto display memory (vga/vesa)
//   B000h                    the monochrome text adapter's 4,000 bytes (text_memory)
// Code segments (call_far):
//   F000h                    the BIOS's own routines (keyboard and timer handlers)
//   C000h                    the video BIOS's VESA window routine
//   a program code segment   routines of the program (set_program_code)

#include <functional>
#include <span>
#include <vector>

#include "pc/bios_keyboard.h"
#include "pc/dac.h"
#include "pc/dos.h"
#include "pc/fault.h"
#include "pc/keyboard_controller.h"
#include "pc/mouse_driver.h"
#include "pc/pic.h"
#include "pc/regs.h"
#include "pc/text_memory.h"
#include "pc/timer.h"
#include "pc/vectors.h"
#include "pc/vesa.h"
#include "pc/vga.h"
#include "pc/video_bios.h"

namespace pc {

enum class PollPoint {
  frame_shown,  // ToScreen has just made a new page visible
  key_wait,     // one pass of a busy wait for a key's release
};

class Pc;

// The host's side of a poll point: it may feed input, pace, present or end the run (by
// throwing its own exception, which unwinds through the program to the host).
class Host {
 public:
  virtual ~Host() = default;
  virtual void at_poll_point(Pc& pc, PollPoint point) = 0;
};

struct PcConfig {
  u16 vesa_granularity_kb = 64;
};

class Pc {
 public:
  explicit Pc(PcConfig config = {});
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  // Ports.
  u8 in8(u16 port);
  void out8(u16 port, u8 value);
  void out16(u16 port, u16 value);

  // Interrupt services.
  void int10(Regs& r);
  void int21(Regs& r);
  void int33(Regs& r);

  // The processor's interrupt flag.
  void cli() { interrupt_flag_ = false; }
  void sti() { interrupt_flag_ = true; }
  bool interrupt_flag() const { return interrupt_flag_; }

  // Far memory. far_ptr checks that [offset, offset + length) lies inside the segment and
  // faults otherwise (ProgramFault).
  void map_segment(u16 segment, std::span<u8> bytes);
  u8* far_ptr(FarAddr address, u32 length);

  // Far code.
  using ProgramCode = std::function<void(u16 offset, Regs& r)>;
  void set_program_code(u16 segment, ProgramCode code);
  // Faults when no code lies at the address.
  void call_far(FarAddr routine, Regs& r);

  // Host feed: queued until the next poll point delivers them.
  void feed_scan_code(u8 code);
  void feed_mouse(i16 x, i16 y, u8 buttons);
  void feed_tick();
  void set_host(Host* host) { host_ = host; }

  // A poll point: the host runs, then pending keyboard and timer interrupts are delivered to
  // their vectors while the interrupt flag is set and their lines are unmasked; the others
  // wait, as the interrupt controller holds them. Each handler runs with the flag clear.
  void poll(PollPoint point);
  // Queued mouse events go to the driver's event routine (the program calls this once per
  // frame, at the one place where it lets them in). Nothing is delivered while the interrupt
  // flag is clear; the routine runs with it clear.
  void deliver_mouse_events();

  Vga vga;
  Vesa vesa;
  VideoBios video_bios;
  Dac dac;
  TextMemory text;
  KeyboardController keyboard;
  BiosKeyboard bios_keyboard;
  Timer timer;
  Pic pic;
  Vectors vectors;
  MouseDriver mouse;
  Dos dos;

 private:
  void deliver_interrupts();
  void run_interrupt(u8 vector);

  bool interrupt_flag_ = false;
  Host* host_ = nullptr;
  struct Mapped {
    u16 segment;
    std::span<u8> bytes;
  };
  std::vector<Mapped> mapped_;
  struct CodeSegment {
    u16 segment;
    ProgramCode code;
  };
  std::vector<CodeSegment> code_;
};

}  // namespace pc
