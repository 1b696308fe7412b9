/*
 * Feeds raw scan code bytes to an emulated PC and checks what a program would then read through
 * DOS, along with the key buffer, the shift flags and the end of interrupt behind it. Bytes queued
 * by type() reach the BIOS handler through interrupt 9, which turns them into keys in a buffer,
 * and console_input() drains that buffer through DOS function 06h. Draining empties it, so a test
 * that checks the number of waiting keys has to do so first. Each test builds its own Pc, so no
 * key or shift state passes between them.
 */
#include "pc/pc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pc {
namespace {

// Runs the bytes through the keyboard interrupt, with the BIOS handler at vector 9.
void type(Pc& pc, const std::vector<u8>& bytes) {
  // Feeding just queues the bytes. The interrupt flag must be set before the poll, and one poll
  // then works through the whole queue, since the handler ends each interrupt and so lets the next
  // byte in.
  for (u8 b : bytes) pc.feed_scan_code(b);
  pc.sti();
  pc.poll(PollPoint::key_wait);
}

// Everything DOS function 06h hands out until it reports that nothing waits.
std::vector<u8> console_input(Pc& pc) {
  std::vector<u8> out;
  // DL = FFh makes function 06h read instead of print. The zero flag alone marks the end: an AL of
  // 0 is a real result, the first half of an extended key such as F1, which takes two rounds (00h,
  // then 3Bh). The registers are set up anew each round because the call returns the character in
  // AL.
  for (;;) {
    Regs r;
    r.ax = 0x0600;
    r.dx = 0x00FF;
    pc.int21(r);
    if (r.zero) return out;
    out.push_back(r.al());
  }
}

// In a row's characters, 0x00 followed by a scan code stands for one extended key, not for two
// keys.
struct TranslationCase {
  const char* name;
  std::vector<u8> bytes;
  std::vector<u8> characters;
};

// clang-format off
const TranslationCase kTranslations[] = {
  // name                   bytes from the keyboard                       DOS 06h output
  {"letter",                {0x1E, 0x9E},                                 {'a'}},
  {"left shift letter",     {0x2A, 0x1E, 0x9E, 0xAA},                     {'A'}},
  {"right shift digit",     {0x36, 0x02, 0xB6},                           {'!'}},
  {"shift released",        {0x2A, 0xAA, 0x1E},                           {'a'}},
  {"caps lock letter",      {0x3A, 0xBA, 0x1E},                           {'A'}},
  {"caps lock and shift",   {0x3A, 0xBA, 0x2A, 0x1E},                     {'a'}},
  {"caps lock digit",       {0x3A, 0xBA, 0x02},                           {'1'}},
  {"ctrl letter",           {0x1D, 0x2E, 0x9D},                           {0x03}},
  {"grey ctrl letter",      {0xE0, 0x1D, 0x2E, 0xE0, 0x9D, 0x2E},         {0x03, 'c'}},
  {"shifted punctuation",   {0x2A, 0x27, 0x28, 0x33},                     {':', '"', '<'}},
  {"backspace",             {0x0E},                                       {0x08}},
  {"tab",                   {0x0F},                                       {0x09}},
  {"shift tab",             {0x2A, 0x0F},                                 {0x00, 0x0F}},
  {"enter",                 {0x1C},                                       {0x0D}},
  {"escape",                {0x01},                                       {0x1B}},
  {"space",                 {0x39},                                       {' '}},
  {"F1",                    {0x3B, 0xBB},                                 {0x00, 0x3B}},
  {"F10",                   {0x44},                                       {0x00, 0x44}},
  {"F11 and F12 not read",  {0x57, 0x58, 0x1E},                           {'a'}},
  {"keypad up",             {0x48},                                       {0x00, 0x48}},
  {"keypad left",           {0x4B},                                       {0x00, 0x4B}},
  {"keypad minus and plus", {0x4A, 0x4E},                                 {'-', '+'}},
  {"grey up",               {0xE0, 0x48, 0xE0, 0xC8},                     {0x00, 0x48}},
  {"grey right fake shift", {0xE0, 0x2A, 0xE0, 0x4D, 0xE0, 0xCD, 0xE0, 0xAA, 0x1E}, {0x00, 0x4D, 'a'}},
  {"grey enter",            {0xE0, 0x1C},                                 {0x0D}},
  {"grey slash",            {0xE0, 0x35},                                 {'/'}},
  {"release alone",         {0x9E},                                       {}},
  {"auto-repeat",           {0x1E, 0x1E, 0x1E, 0x9E},                     {'a', 'a', 'a'}},
  {"pause swallowed",       {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5, 0x1E},   {'a'}},
  {"controller bytes",      {0x00, 0xFA, 0xFE, 0xFF},                     {}},
  {"alt not kept",          {0x38, 0x1E, 0xB8},                           {'a'}},
};
// clang-format on

TEST(BiosKeyboard, TranslatesMakeCodesAsTheUsLayout) {
  // A fresh machine for each row matters, since several rows end with caps lock on or a shift key
  // still held, which would change the letters of the next row.
  for (const auto& c : kTranslations) {
    SCOPED_TRACE(c.name);
    Pc pc;
    type(pc, c.bytes);
    EXPECT_EQ(console_input(pc), c.characters);
  }
}

// The sixteen codes type the letters in order. The buffer holds 15 keys, so the last one, 'h', is
// dropped and the keys already waiting stay untouched.
TEST(BiosKeyboard, FullBufferRefusesTheSixteenthKey) {
  Pc pc;
  const std::string letters = "qwertyuiopasdfgh";
  const u8 codes[] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17,
                      0x18, 0x19, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23};
  type(pc, std::vector<u8>(codes, codes + 16));
  EXPECT_EQ(pc.bios_keyboard.count(), 15);
  std::vector<u8> out = console_input(pc);
  EXPECT_EQ(std::string(out.begin(), out.end()), letters.substr(0, 15));
}

// Fifteen 'a' keys fill the buffer and popping one leaves 14, so the 'b' (30h) fits, brings the
// count back to 15 and comes out last.
TEST(BiosKeyboard, ReadingOneKeyMakesRoomForTheNext) {
  Pc pc;
  type(pc, std::vector<u8>(15, 0x1E));
  BiosKeyboard::Key key;
  ASSERT_TRUE(pc.bios_keyboard.pop(key));
  type(pc, {0x30});
  EXPECT_EQ(pc.bios_keyboard.count(), 15);
  std::vector<u8> out = console_input(pc);
  EXPECT_EQ(out.back(), 'b');
}

// Right shift is bit 0, left shift bit 1, ctrl bit 2 and caps lock bit 6. With both shifts and
// ctrl down that gives 01h + 02h + 04h = 07h.
TEST(BiosKeyboard, KeepsTheShiftFlags) {
  Pc pc;
  type(pc, {0x2A});
  EXPECT_EQ(pc.bios_keyboard.shift_flags(), 0x02);
  type(pc, {0x36, 0x1D});
  EXPECT_EQ(pc.bios_keyboard.shift_flags(), 0x07);
  // A release is the make code plus 80h, so AAh, B6h and 9Dh clear the three held keys. Caps lock
  // toggles on its press (3Ah) and its release (BAh) leaves it on, hence 40h.
  type(pc, {0xAA, 0xB6, 0x9D, 0x3A, 0xBA});
  EXPECT_EQ(pc.bios_keyboard.shift_flags(), 0x40);
}

// The press and the release each raise an interrupt, so two ends of interrupt are due even though
// one character results.
TEST(BiosKeyboard, HandlerSendsEndOfInterrupt) {
  Pc pc;
  type(pc, {0x1E, 0x9E});
  EXPECT_EQ(pc.pic.in_service(), 0);
  EXPECT_EQ(pc.pic.end_of_interrupts(), 2u);
}

}  // namespace
}  // namespace pc
