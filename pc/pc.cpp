/*
 * Routes the program's ports, services, far memory and far calls to the devices, and delivers
 * queued input at poll points. A poll lets the host run, then runs one handler after another until
 * no timer or keyboard interrupt can be delivered. Handlers are found through the vector table and
 * reached by call_far, so the BIOS defaults and the program's own routines take the same path. The
 * interrupt flag starts clear, so nothing is delivered until it is set.
 */
#include "pc/pc.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "pc/ports.h"

namespace pc {

namespace {
std::string hex(u32 v) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  // Digits come lowest first and go in at the front: 1Ah gives "A", then "1A". The test at the end
  // lets 0 print as "0h".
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
    case port::kPicMask:
      return pic.mask();
    case port::kKeyboardData:
      return keyboard.read_data();
    case port::kKeyboardControl:
      return keyboard.read_control();
    case port::kDacData:
      return dac.read_data();
    case port::kCrtcData:
      return vga.read_crtc_data();
    default:
      // A port with no readable register here reads as all ones; out8 ignores writes to ports it
      // does not list.
      return 0xFF;
  }
}

void Pc::out8(u16 port, u8 value) {
  switch (port) {
    case port::kPicCommand:
      pic.write_command(value);
      break;
    case port::kPicMask:
      pic.write_mask(value);
      break;
    case port::kKeyboardControl:
      keyboard.write_control(value);
      break;
    case port::kDacReadIndex:
      dac.read_index(value);
      break;
    case port::kDacWriteIndex:
      dac.write_index(value);
      break;
    case port::kDacData:
      dac.write_data(value);
      break;
    case port::kCrtcIndex:
      vga.write_crtc_index(value);
      break;
    case port::kCrtcData:
      vga.write_crtc_data(value);
      break;
    default:
      break;
  }
}

void Pc::out16(u16 port, u16 value) {
  // The low byte goes first: 120Ch sends 0Ch to the port, then 12h to the next one, so an index
  // register and the data register after it are set in one write.
  out8(port, u8(value));
  out8(u16(port + 1), u8(value >> 8));
}

void Pc::int10(Regs& r) {
  video_bios.call(*this, r);
}

void Pc::int21(Regs& r) {
  dos.call(*this, r);
}

void Pc::int33(Regs& r) {
  mouse.call(*this, r);
}

// The span is not owned, so the caller's bytes must outlive the mapping. Mapping a segment again
// replaces its bytes.
void Pc::map_segment(u16 segment, std::span<u8> bytes) {
  for (auto& m : mapped_) {
    if (m.segment == segment) {
      m.bytes = bytes;
      return;
    }
  }
  mapped_.push_back({segment, bytes});
}

u8* Pc::far_ptr(FarAddr a, u32 length) {
  std::span<u8> bytes;
  if (a.segment == Vesa::kWindowSegment) {
    u32 base = vesa.window_base();
    if (base < Vga::kMemoryBytes) {
      // Near the end of display memory the window is shorter than 64 KB; a base past the end
      // leaves it empty.
      bytes = vga.memory().subspan(base, std::min<u32>(65536, Vga::kMemoryBytes - base));
    }
  } else if (a.segment == TextMemory::kSegment) {
    bytes = text.bytes();
  } else {
    for (auto& m : mapped_) {
      if (m.segment == a.segment) bytes = m.bytes;
    }
  }
  // The length is tested first so that the subtraction cannot wrap. In a segment of 4,000 bytes, a
  // 2-byte access passes at offset 3998 and faults at 3999.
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
  // An unknown offset in this segment goes straight to the fault, without a search of the
  // program's code segments.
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

void Pc::poll(PollPoint point) {
  // The host goes first, so input it feeds here can be delivered in this same poll.
  if (host_) host_->at_poll_point(*this, point);
  deliver_interrupts();
}

void Pc::deliver_interrupts() {
  // The conditions are tested afresh after each handler, because it may have changed the flag's
  // vectors, the mask or the lines in service. The timer is asked before the keyboard, as IRQ 0
  // outranks IRQ 1.
  for (;;) {
    if (!interrupt_flag_) return;
    if (timer.requested() && pic.can_deliver(0)) {
      timer.acknowledge();
      pic.begin(0);
      run_interrupt(8);
    } else if (keyboard.has_pending() && pic.can_deliver(1)) {
      // Latched before the handler runs, so that its read of port 60h gets the byte this interrupt
      // is for.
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
  interrupt_flag_ = false;
  // The handler gets a fresh register set, and what it leaves there is dropped.
  Regs r;
  call_far(vectors.get(vector), r);
  interrupt_flag_ = flag;
}

void Pc::deliver_mouse_events() {
  // The driver calls the event routine from its interrupt: held while the flag is clear, and
  // run with it clear.
  if (!interrupt_flag_) return;
  interrupt_flag_ = false;
  mouse.deliver(*this);
  // The early return above means the flag was set on entry, so setting it restores it.
  interrupt_flag_ = true;
}

}  // namespace pc
