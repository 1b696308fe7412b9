/*
 * Connects the program to the devices: port accesses, software interrupts and far addresses are
 * each routed to the device or program memory they belong to. Host input only waits in the devices
 * until poll() or deliver_mouse_events() lets it through. Both then run handlers by far call with
 * the interrupt flag clear, so a handler is not interrupted unless it sets the flag itself.
 */
#include "pc/pc.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace pc {

namespace {
std::string hex(u32 v) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  // The body runs at least once, so 0 gives "0h" rather than a bare "h".
  do {
    s.insert(s.begin(), digits[v & 15]);
    v >>= 4;
  } while (v);
  return s + "h";
}
}  // namespace

Pc::Pc(PcConfig config) : vesa(config.vesa_granularity_kb) {}

u8 Pc::in8(u16 port) {
  switch (port) {
    case 0x21:
      return pic.mask();
    case 0x60:
      return keyboard.read_data();
    case 0x61:
      return keyboard.read_control();
    case 0x3C9:
      return dac.read_data();
    case 0x3D5:
      return vga.read_crtc_data();
    default:
      // A port with no device reads as all ones.
      return 0xFF;
  }
}

void Pc::out8(u16 port, u8 value) {
  switch (port) {
    case 0x20:
      pic.write_command(value);
      break;
    case 0x21:
      pic.write_mask(value);
      break;
    case 0x61:
      keyboard.write_control(value);
      break;
    case 0x3C7:
      dac.read_index(value);
      break;
    case 0x3C8:
      dac.write_index(value);
      break;
    case 0x3C9:
      dac.write_data(value);
      break;
    case 0x3D4:
      vga.write_crtc_index(value);
      break;
    case 0x3D5:
      vga.write_crtc_data(value);
      break;
    default:
      break;
  }
}

// The low byte goes to the port and the high byte to the next one, in that order. Writing 120Ch to
// 3D4h therefore selects index 0Ch and then writes 12h to its data port 3D5h.
void Pc::out16(u16 port, u16 value) {
  out8(port, u8(value));
  out8(u16(port + 1), u8(value >> 8));
}

void Pc::int10(Regs& r) {
  if (r.ah() == 0x00) {
    // Bit 7 of the mode number keeps display memory as it is.
    vga.set_mode(r.al() & 0x7F, !(r.al() & 0x80));
    vesa.reset_window();
  } else if (r.ax == 0x4F01) {
    r.ax = vesa.mode_info(r.cx, far_ptr({r.di, r.es}, 256)) ? 0x004F : 0x014F;
  } else if (r.ax == 0x4F05) {
    vesa.window_routine(r);
  }
}

void Pc::int21(Regs& r) {
  dos.call(*this, r);
}

void Pc::int33(Regs& r) {
  mouse.call(*this, r);
}

// Keeps a view, not a copy: the caller's bytes must outlive the mapping. Mapping a segment again
// replaces its earlier view.
void Pc::map_segment(u16 segment, std::span<u8> bytes) {
  for (auto& m : mapped_) {
    if (m.segment == segment) {
      m.bytes = bytes;
      return;
    }
  }
  mapped_.push_back({segment, bytes});
}

// Returns a pointer to length contiguous bytes or throws ProgramFault. The window and text
// segments are tested first, so a mapping with either number is never consulted.
u8* Pc::far_ptr(FarAddr a, u32 length) {
  std::span<u8> bytes;
  if (a.segment == Vesa::kWindowSegment) {
    u32 base = vesa.window_base();
    if (base < Vga::kMemoryBytes) {
      // Near the end of display memory the window is shorter than 64 KB.
      bytes = vga.memory().subspan(base, std::min<u32>(65536, Vga::kMemoryBytes - base));
    }
  } else if (a.segment == TextMemory::kSegment) {
    bytes = text.bytes();
  } else {
    for (auto& m : mapped_) {
      if (m.segment == a.segment) bytes = m.bytes;
    }
  }
  // The length is tested first so that the subtraction cannot wrap below zero. In a segment of
  // 4000 bytes, 2 bytes at offset 3998 fit and at 3999 throw. An unknown segment has no bytes, so
  // a nonzero length throws.
  if (length > bytes.size() || a.offset > bytes.size() - length) {
    throw ProgramFault("memory access outside segment " + hex(a.segment) + " at offset " +
                       hex(a.offset) + ", " + std::to_string(length) + " bytes");
  }
  return bytes.data() + a.offset;
}

void Pc::set_program_code(u16 segment, ProgramCode code) {
  for (auto& c : code_) {
    if (c.segment == segment) {
      c.code = std::move(code);
      return;
    }
  }
  code_.push_back({segment, std::move(code)});
}

void Pc::call_far(FarAddr routine, Regs& r) {
  // An unknown offset in this segment falls through to the fault without a search of the program's
  // code.
  if (routine.segment == Vectors::kBiosSegment) {
    if (routine.offset == BiosKeyboard::kHandlerOffset) return bios_keyboard.handler(*this);
    if (routine.offset == Timer::kHandlerOffset) return timer.bios_handler(*this);
  } else if (routine.segment == Vesa::kBiosSegment && routine.offset == Vesa::kWindowRoutine) {
    return vesa.window_routine(r);
  } else {
    for (auto& c : code_) {
      if (c.segment == routine.segment) return c.code(routine.offset, r);
    }
  }
  throw ProgramFault("far call to " + hex(routine.segment) + ":" + hex(routine.offset) +
                     ", where no code lies");
}

void Pc::feed_scan_code(u8 code) {
  keyboard.feed(code);
}

void Pc::feed_mouse(i16 x, i16 y, u8 buttons) {
  mouse.feed(x, y, buttons);
}

void Pc::feed_tick() {
  timer.feed();
}

// The host goes first, so input it feeds at this point can be delivered in the same poll.
void Pc::poll(PollPoint point) {
  if (host_) host_->at_poll_point(*this, point);
  deliver_interrupts();
}

void Pc::deliver_interrupts() {
  for (;;) {
    if (!interrupt_flag_) return;
    // The timer is asked before the keyboard on each pass, so a deliverable tick goes ahead of
    // waiting keys.
    if (timer.requested() && pic.can_deliver(0)) {
      timer.acknowledge();
      pic.begin(0);
      run_interrupt(8);
    } else if (keyboard.has_pending() && pic.can_deliver(1)) {
      // Latched before the handler runs, so the handler finds its own byte in port 60h.
      keyboard.latch_next();
      pic.begin(1);
      run_interrupt(9);
    } else {
      return;
    }
  }
}

void Pc::run_interrupt(u8 vector) {
  // The processor clears the interrupt flag on entry; the return restores it.
  bool flag = interrupt_flag_;
  // A poll made inside the handler returns at once while the flag is clear, which prevents
  // nesting.
  interrupt_flag_ = false;
  Regs r;
  call_far(vectors.get(vector), r);
  // Puts back the value from entry, whatever the handler did to the flag.
  interrupt_flag_ = flag;
}

void Pc::deliver_mouse_events() {
  // The driver calls the event routine from its interrupt: held while the flag is clear, and
  // run with it clear.
  if (!interrupt_flag_) return;
  interrupt_flag_ = false;
  mouse.deliver(*this);
  // The flag was set on entry, or this line would not be reached.
  interrupt_flag_ = true;
}

}  // namespace pc
