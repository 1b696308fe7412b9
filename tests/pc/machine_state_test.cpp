// Every device's state saved and loaded into a fresh machine: the loaded machine behaves as
// the saved one from there on, and a bad section is refused naming it.

#include "pc/machine_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>

#include "pc/device_state.h"
#include "pc/ports.h"
#include "tests/pc/test_memory.h"
#include "tests/temp_dir.h"

namespace pc {
namespace {

// A string goes out as a 16-bit length and then its characters, here 2, 0, 'a', 'b'. The end is
// tested from both sides: expect_end throws while the string is unread and passes once all ten
// bytes are taken, and one more get8 throws.
TEST(DeviceState, FieldsAreLittleEndianAndAReaderStopsAtItsEnd) {
  StateWriter out;
  out.put16(0x1234);
  out.put32(0xA1B2C3D4);
  out.put_string("ab");
  EXPECT_EQ(out.bytes(), (std::vector<u8>{0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1, 2, 0, 'a', 'b'}));
  StateReader in(out.bytes());
  EXPECT_EQ(in.get16(), 0x1234);
  EXPECT_EQ(in.get32(), 0xA1B2C3D4u);
  EXPECT_THROW(in.expect_end(), DeviceStateError);
  EXPECT_EQ(in.get_string(), "ab");
  in.expect_end();
  EXPECT_THROW(in.get8(), DeviceStateError);
  // A count that the bytes left cannot hold is refused before anything is made for it.
  StateWriter huge;
  huge.put32(0xFFFFFFFF);
  StateReader counted(huge.bytes());
  EXPECT_THROW(counted.get_count(1), DeviceStateError);
}

// A machine driven into a state where every device holds something of its own.
class MachineState : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ofstream(dir.path() / "DATA.BIN", std::ios::binary) << "0123456789";
    // Both machines map the same array, so a file name or buffer placed there serves whichever of
    // them makes the DOS call.
    for (Pc* p : {&saved, loaded.get()}) {
      p->dos.set_directory(dir.path().string());
      p->map_segment(kSegment, memory);
    }
    saved.sti();
    // The mode goes first, since a mode set clears the memory and the start address that are
    // filled next.
    saved.vga.set_mode(0x13);
    saved.vga.memory()[70000] = 0x5A;
    // Index 0x0C in the low byte, 0x40 in the high byte: the start address becomes 0x4000, which
    // shows page 1.
    saved.out16(port::kCrtcIndex, 0x400C);
    Regs window;
    window.ax = 0x4F05;
    window.dx = 2;
    saved.int10(window);
    saved.out8(port::kDacWriteIndex, 7);
    // Three bytes fill entry 7 and the fourth becomes the red of entry 8, so writing stops in the
    // middle of an entry. The single read below leaves the read side between components too.
    for (u8 v : {10, 20, 30, 40}) saved.out8(port::kDacData, v);
    saved.out8(port::kDacReadIndex, 7);
    saved.in8(port::kDacData);
    saved.text.bytes()[3998] = 'Z';
    saved.keyboard.write_control(0x80);
    saved.keyboard.write_control(0x00);
    // Left shift down, A down, A up, passed to the BIOS handler by hand. Shift is not released, so
    // the key buffer holds a capital 'A' and the shift flags stay 0x02.
    for (u8 b : {0x2A, 0x1E, 0x9E}) {
      saved.keyboard.feed(b);
      saved.keyboard.latch_next();
      saved.bios_keyboard.handler(saved);
    }
    saved.pic.write_mask(0xBC);  // keyboard masked: its bytes wait in the controller
    for (u8 b : {0x2A, 0x1E, 0x9E, 0xAA, 0x30}) saved.feed_scan_code(b);
    saved.feed_tick();
    saved.pic.begin(0);
    saved.vectors.set(0x33, {0x1234, 0x5678});
    Regs mouse;
    // Mouse function 0x0C installs an event routine at ES:DX, here 0x2000:0x10, for the events in
    // the CX mask. The two reports that follow, a press and a release, each leave one event
    // pending.
    mouse.ax = 0x0C;
    mouse.cx = 0x1F;
    mouse.es = 0x2000;
    mouse.dx = 0x10;
    saved.int33(mouse);
    saved.feed_mouse(100, 50, 1);
    saved.feed_mouse(110, 55, 0);
    open_and_read(saved, 4);
  }

  // Opens the file and reads count bytes, which leaves its position at count. A failed ASSERT
  // returns from this helper only, not from its caller.
  void open_and_read(Pc& pc, u16 count) {
    std::string name = "data.bin";
    // No terminator is copied: the array starts zeroed and the buffers lie at 0x100 and 0x200, so
    // a zero still follows the name.
    std::copy(name.begin(), name.end(), memory.begin());
    Regs r;
    r.ax = 0x3D00;
    r.ds = kSegment;
    pc.int21(r);
    ASSERT_FALSE(r.carry);
    r.bx = r.ax;
    r.ax = 0x3F00;
    r.cx = count;
    r.dx = 0x100;
    pc.int21(r);
  }

  // Handle 5 is the first one a program's own file can get, so it is the file open_and_read
  // opened. The string is cut to the count DOS returns in AX, which near the end of the file can
  // be less than asked for.
  std::string read_handle_5(Pc& pc, u16 count) {
    Regs r;
    r.ax = 0x3F00;
    r.bx = 5;
    r.cx = count;
    r.ds = kSegment;
    r.dx = 0x200;
    pc.int21(r);
    return r.carry ? "failed" : std::string(memory.begin() + 0x200, memory.begin() + 0x200 + r.ax);
  }

  // Declared before the machines, and so destroyed after them: the directory and the mapped array
  // outlive the machines that use them.
  testing_support::TempDir dir;
  std::array<u8, 4096> memory{};
  Pc saved;
  std::unique_ptr<Pc> loaded = std::make_unique<Pc>();
};

TEST_F(MachineState, TheLoadedMachineGoesOnAsTheSavedOne) {
  load_machine(*loaded, save_machine(saved));
  // Saving again compares all the sections at once. It has to come before the checks below, as
  // some of them move the state on, such as the DAC reads and the key taken from the buffer.
  EXPECT_EQ(save_machine(*loaded), save_machine(saved));

  EXPECT_TRUE(loaded->interrupt_flag());
  EXPECT_EQ(loaded->vga.mode(), 0x13);
  EXPECT_EQ(loaded->vga.memory()[70000], 0x5A);
  EXPECT_EQ(loaded->vga.shown_page(), 1);
  EXPECT_EQ(loaded->vesa.window_position(), 2);
  EXPECT_EQ(loaded->dac.entries()[7], (Dac::Entry{10, 20, 30}));
  EXPECT_EQ(loaded->dac.entries()[8].red, 40);
  EXPECT_EQ(loaded->in8(port::kDacData),
            saved.in8(port::kDacData));     // the read index went on at green
  EXPECT_NE(loaded->dac.generation(), 0u);  // a viewer sees the table changed
  // Byte 3998 is column 79 of row 24: (24 * 80 + 79) * 2, at two bytes a cell.
  EXPECT_EQ(loaded->text.character(79, 24), 'Z');
  EXPECT_EQ(loaded->bios_keyboard.shift_flags(), 0x02);
  BiosKeyboard::Key key;
  ASSERT_TRUE(loaded->bios_keyboard.pop(key));
  EXPECT_EQ(key.character, 'A');
  EXPECT_TRUE(loaded->timer.requested());
  EXPECT_EQ(loaded->pic.in_service(), 1);
  EXPECT_EQ(loaded->vectors.get(0x33), (FarAddr{0x1234, 0x5678}));
  EXPECT_EQ(loaded->mouse.event_routine(), (FarAddr{0x10, 0x2000}));
  EXPECT_EQ(loaded->mouse.pending_events(), 2u);
  EXPECT_EQ(loaded->mouse.x(), 110);
  EXPECT_EQ(read_handle_5(*loaded, 3), "456");  // reopened by name, at its position

  // The keyboard's queued bytes come in order once the line is open.
  loaded->pic.write_mask(0xB8);
  loaded->pic.write_command(0x20);
  std::vector<u8> latched;
  while (loaded->keyboard.has_pending()) {
    loaded->keyboard.latch_next();
    latched.push_back(loaded->keyboard.read_data());
  }
  EXPECT_EQ(latched, (std::vector<u8>{0x2A, 0x1E, 0x9E, 0xAA, 0x30}));
}

struct BadSection {
  const char* name;
  const char* tag;
  void (*spoil)(std::vector<u8>& bytes);
  const char* message;
};

// clang-format off
const BadSection kBadSections[] = {
  // name             tag     spoil                                                    message
  {"short_vga",       "VGA ", [](std::vector<u8>& b) { b.pop_back(); },                "section 'VGA ': too short"},
  {"long_pic",        "PIC ", [](std::vector<u8>& b) { b.push_back(0); },              "section 'PIC ': too long, 1 bytes left over"},
  {"flag_of_two",     "CPU ", [](std::vector<u8>& b) { b[0] = 2; },                    "section 'CPU ': an interrupt flag"},
  {"colour_64",       "DAC ", [](std::vector<u8>& b) { b[0] = 64; },                   "section 'DAC ': a colour component above 63"},
  {"ring_past_end",   "BKBD", [](std::vector<u8>& b) { b[32] = 16; },                  "section 'BKBD': a buffer position past the ring"},
  {"cursor_outside",  "MOUS", [](std::vector<u8>& b) { b[6] = 0xFF; b[7] = 0x7F; },    "section 'MOUS': a cursor outside its ranges"},
  {"queue_too_long",  "KBC ", [](std::vector<u8>& b) { b[0] = 0xFF; },                 "section 'KBC ': too short"},
  {"handle_4",        "DOS ", [](std::vector<u8>& b) { b[10] = 4; },                   "section 'DOS ': an open file with a handle outside 5 to 19"},
  {"file_gone",       "DOS ", [](std::vector<u8>& b) { b[16] = 'X'; },                 "the open file 'DXTA.BIN' cannot be opened again"},
  {"other_card",      "VESA", [](std::vector<u8>& b) { b[0] = 4; },                    "section 'VESA': made on a card of another window granularity"},
};
// clang-format on

TEST_F(MachineState, ABadSectionIsRefusedNamingIt) {
  for (const BadSection& c : kBadSections) {
    SCOPED_TRACE(c.name);
    // A new save for each case, so that damage from one does not carry over into the next.
    std::vector<StateSection> sections = save_machine(saved);
    auto it = std::find_if(sections.begin(), sections.end(),
                           [&c](const StateSection& s) { return s.tag == c.tag; });
    // Stops the test on a tag that matches no section, before the iterator is used.
    ASSERT_NE(it, sections.end());
    c.spoil(it->bytes);
    Pc fresh;
    // Loading opens the saved file again from this directory; without it the cases that damage
    // other sections could fail over the file instead.
    fresh.dos.set_directory(dir.path().string());
    try {
      load_machine(fresh, sections);
      ADD_FAILURE() << "loaded";
    } catch (const DeviceStateError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// Each section is intact here; only their order, and then their number, is wrong.
TEST_F(MachineState, SectionsOutOfPlaceAreRefused) {
  std::vector<StateSection> sections = save_machine(saved);
  std::swap(sections[1], sections[2]);
  EXPECT_THROW(load_machine(*loaded, sections), DeviceStateError);
  sections = save_machine(saved);
  sections.pop_back();
  EXPECT_THROW(load_machine(*loaded, sections), DeviceStateError);
}

// The loaded machine has its own file open, one byte in. After the refused load its handle 5 must
// still read "12": the load may not close or move the old files before the new ones are known to
// open.
TEST_F(MachineState, AFileThatCannotBeOpenedAgainKeepsTheFilesOpenBefore) {
  open_and_read(*loaded, 1);
  // Saved while the file still exists, so the failure comes from the load and not from the save.
  std::vector<StateSection> sections = save_machine(saved);
  std::filesystem::remove(dir.path() / "DATA.BIN");
  EXPECT_THROW(load_machine(*loaded, sections), DeviceStateError);
  EXPECT_EQ(read_handle_5(*loaded, 2), "12");
}

}  // namespace
}  // namespace pc
