/*
 * Checks the timer and keyboard interrupt handlers on an emulated PC: how they are installed and
 * removed, how scan codes become entries of key_table, and how Escape ends the program. Feeding a
 * byte or a tick only queues it; the handlers run when the test polls the PC. The fixture notes
 * the vectors and the interrupt mask before InitInts changes them, for the tests to compare with.
 * Escape ends the process, so each of its cases builds its own program instance.
 */
#include "src/frame/int.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "pc/ports.h"
#include "pc/scan_codes.h"
#include "src/base/routines.h"
#include "src/display/video.h"
#include "src/frame/instance.h"
#include "tests/program_test.h"

namespace zorban {
namespace {

class Interrupts : public ProgramTest {
 protected:
  void SetUp() override {
    SetupSVGA();
    SetMode(0x13);
    InitInts();
  }

  void send(std::initializer_list<u8> bytes) {
    for (u8 b : bytes) pc.feed_scan_code(b);
    pc.poll(pc::PollPoint::key_wait);
  }

  u8* key_table() { return ds().frame.key_table; }

  // These initialisers run while the fixture is constructed, before SetUp calls InitInts, so they
  // hold the state that RemoveInts has to bring back.
  const u8 mask_before = pc.pic.mask();
  const pc::FarAddr timer_before = pc.vectors.get(8);
  const pc::FarAddr keyboard_before = pc.vectors.get(9);
};

TEST_F(Interrupts, InitIntsInstallsBothHandlersAndOpensOnlyTheTimerLine) {
  EXPECT_EQ(pc.vectors.get(8), (pc::FarAddr{routine::clk_handler.number, kCodeSegment}));
  EXPECT_EQ(pc.vectors.get(9), (pc::FarAddr{routine::key_handler.number, kCodeSegment}));
  EXPECT_EQ(ds().frame.oldclkint, timer_before);
  EXPECT_EQ(ds().frame.oldkeyint, keyboard_before);
  EXPECT_EQ(ds().frame.old_21, mask_before);
  // A clear mask bit opens a line: & 0xFE clears bit 0, the timer's, and leaves the others as they
  // were, the keyboard's bit 1 included.
  EXPECT_EQ(pc.pic.mask(), u8(mask_before & 0xFE));
  EXPECT_TRUE(pc.interrupt_flag());
}

TEST_F(Interrupts, RemoveIntsRestoresVectorsAndMask) {
  // With every line masked first, the check passes only if RemoveInts really writes the old mask
  // back.
  pc.out8(pc::port::kPicMask, 0xFF);
  RemoveInts();
  EXPECT_EQ(pc.vectors.get(8), timer_before);
  EXPECT_EQ(pc.vectors.get(9), keyboard_before);
  EXPECT_EQ(pc.pic.mask(), mask_before);
  EXPECT_TRUE(pc.interrupt_flag());
}

struct KeyCase {
  const char* name;
  std::vector<u8> preset;  // entries set to 1 beforehand
  std::vector<u8> bytes;
  std::vector<std::pair<u8, u8>> expected;  // entry, value
};

// The low seven bits of a byte choose the entry and the top bit clears it: 19h sets entry 19h to
// 1, 99h sets it to 0. Prefixes get no special treatment, so E0h counts as a release of 60h and
// the 48h after it as an ordinary press.
const KeyCase kKeyCases[] = {
    {"press", {}, {0x19}, {{0x19, 1}}},
    {"press and release", {}, {0x19, 0x99}, {{0x19, 0}}},
    {"release without press", {}, {0x99}, {{0x19, 0}}},
    {"auto-repeat keeps the entry", {}, {0x19, 0x19, 0x19}, {{0x19, 1}}},
    {"auto-repeat then one release", {}, {0x19, 0x19, 0x99}, {{0x19, 0}}},
    {"grey up sets the keypad entry", {0x60}, {0xE0, 0x48}, {{0x48, 1}, {0x60, 0}}},
    {"grey right release", {0x4D}, {0xE0, 0xCD}, {{0x4D, 0}}},
    {"E1h prefix clears entry 61h", {0x61}, {0xE1, 0x1D}, {{0x61, 0}, {0x1D, 1}}},
    {"controller bytes clear high entries",
     {0x7A, 0x7E, 0x7F},
     {0xFA, 0xFE, 0xFF},
     {{0x7A, 0}, {0x7E, 0}, {0x7F, 0}}},
    {"two keys held", {}, {0x18, 0x2A}, {{0x18, 1}, {0x2A, 1}}},
};

TEST_F(Interrupts, KeyTableFollowsPressesAndReleases) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.name);
    std::fill(std::begin(ds().frame.key_table), std::end(ds().frame.key_table), 0);
    for (u8 entry : c.preset) key_table()[entry] = 1;
    // Both counters run on from case to case, so their growth is compared: a two-byte case adds 2
    // acknowledgements and 4 ends of interrupt.
    u32 eois = pc.pic.end_of_interrupts();
    u32 acks = pc.keyboard.acknowledgements();
    for (u8 b : c.bytes) send({b});
    for (auto [entry, value] : c.expected) EXPECT_EQ(key_table()[entry], value) << int(entry);
    EXPECT_EQ(pc.keyboard.acknowledgements() - acks, c.bytes.size());
    // One end-of-interrupt from the handler, one from the BIOS handler it chains to.
    EXPECT_EQ(pc.pic.end_of_interrupts() - eois, 2 * c.bytes.size());
    EXPECT_EQ(pc.pic.in_service(), 0);
  }
}

TEST_F(Interrupts, EveryKeyReachesTheBiosBuffer) {
  // P and Enter, each pressed and released; the releases add nothing to the buffer, so two pops
  // empty it.
  send({0x19, 0x99, 0x1C, 0x9C});
  pc::BiosKeyboard::Key key;
  ASSERT_TRUE(pc.bios_keyboard.pop(key));
  EXPECT_EQ(key.character, 'p');
  ASSERT_TRUE(pc.bios_keyboard.pop(key));
  EXPECT_EQ(key.character, '\r');
  EXPECT_TRUE(pc.bios_keyboard.empty());
}

TEST_F(Interrupts, TimerTicksWithoutEscapeChangeNothing) {
  key_table()[0x19] = 1;
  pc.feed_tick();
  pc.feed_tick();
  pc.poll(pc::PollPoint::frame_shown);
  EXPECT_EQ(pc.vga.mode(), 0x13);
  EXPECT_EQ(pc.timer.bios_ticks(), 0u);  // the previous timer handler is never called
  EXPECT_EQ(pc.pic.in_service(), 0);
}

struct EscapeCase {
  const char* name;
  void (*trigger)(pc::Pc& pc);
};

const EscapeCase kEscapeCases[] = {
    {"press of Escape in the keyboard handler",
     [](pc::Pc& pc) { pc.feed_scan_code(pc::scan::kEscape); }},
    {"timer tick while Escape is held",
     [](pc::Pc& pc) {
       // Written straight into the table, so the keyboard handler takes no part and the timer
       // handler has to notice the key itself.
       ds().frame.key_table[pc::scan::kEscape] = 1;
       pc.feed_tick();
     }},
};

TEST(EscapeExit, EndsTheProgramFromEitherHandler) {
  for (const EscapeCase& c : kEscapeCases) {
    SCOPED_TRACE(c.name);
    ProgramInstance instance;
    pc::Pc& pc = instance.pc;
    const u8 mask_before = pc.pic.mask();
    const pc::FarAddr timer_before = pc.vectors.get(8);
    const pc::FarAddr keyboard_before = pc.vectors.get(9);
    SetupSVGA();
    SetMode(0x13);
    InitInts();
    c.trigger(pc);
    try {
      // The handler runs inside poll, and the end of the process comes out of it as a ProcessExit.
      pc.poll(pc::PollPoint::key_wait);
      ADD_FAILURE() << "the process did not end";
    } catch (const pc::ProcessExit& exit) {
      EXPECT_EQ(exit.code, 0);
    }
    EXPECT_EQ(pc.vga.mode(), 3);
    EXPECT_EQ(pc.vectors.get(8), timer_before);
    EXPECT_EQ(pc.vectors.get(9), keyboard_before);
    EXPECT_EQ(pc.pic.mask(), mask_before);
    EXPECT_TRUE(pc.interrupt_flag());
    // The handler does not return after Escape, so it has to signal the end of its interrupt
    // before it exits.
    EXPECT_EQ(pc.pic.in_service(), 0);
    // Escape never reaches the BIOS buffer: the handler ends before chaining.
    EXPECT_TRUE(pc.bios_keyboard.empty());
  }
}

}  // namespace
}  // namespace zorban
