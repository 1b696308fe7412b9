/*
 * Runs the whole program on an emulated PC without a window, driven by a script of key presses or
 * a step limit, then inspects what the run left in the PC and in the program's memory.
 */
#include "host/headless/headless_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "src/base/routines.h"

namespace host {
namespace {

struct HeadlessRun {
  explicit HeadlessRun(HeadlessHost::Config config) : host(std::move(config)) {}
  int go() { return run_headless_program(pc, host, *memory); }

  pc::Pc pc;
  std::unique_ptr<zorban::ProgramMemory> memory = std::make_unique<zorban::ProgramMemory>();
  HeadlessHost host;
};

Script script_of(const std::string& text) {
  std::istringstream in(text);
  return parse_script(in, "test");
}

TEST(HeadlessHost, EscapeAtStepFiveEndsTheProgramAtThatStep) {
  // A newly made Pc supplies the values that the program has to put back when it ends.
  const pc::FarAddr timer_before = pc::Pc().vectors.get(8);
  const pc::FarAddr keyboard_before = pc::Pc().vectors.get(9);
  const std::uint8_t mask_before = pc::Pc().pic.mask();
  HeadlessRun run({.script = script_of("5 press Esc\n")});
  EXPECT_EQ(run.go(), 0);
  EXPECT_EQ(run.host.step(), 5u);
  EXPECT_EQ(run.pc.vga.mode(), 3);
  EXPECT_EQ(run.pc.vectors.get(8), timer_before);
  EXPECT_EQ(run.pc.vectors.get(9), keyboard_before);
  EXPECT_EQ(run.pc.pic.mask(), mask_before);
}

TEST(HeadlessHost, StepsEndTheRunAfterFramesZeroToN) {
  HeadlessRun run({.steps = 3});
  EXPECT_EQ(run.go(), 0);
  EXPECT_EQ(run.host.step(), 3u);
  // Frames 0..3 were shown: pages 1, 0, 1, 0.
  EXPECT_EQ(run.pc.vga.shown_page(), 0);
  EXPECT_EQ(run.memory->ds.display.video.page, 1);
  // Unlike Escape, the step limit stops the program midway: graphics mode and its keyboard handler
  // are still in place.
  EXPECT_EQ(run.pc.vga.mode(), 0x13);
  EXPECT_EQ(run.pc.vectors.get(9),
            (pc::FarAddr{zorban::routine::key_handler.number, zorban::kCodeSegment}));
}

TEST(HeadlessHost, TheLastStepsInputIsNeverDelivered) {
  HeadlessRun run({.script = script_of("2 press P\n3 press O\n"), .steps = 3});
  run.go();
  // 0x19 and 0x18 are the scan codes of P and O; the press at step 2 arrives, the one at step 3
  // does not.
  EXPECT_EQ(run.memory->ds.frame.key_table[0x19], 1);
  EXPECT_EQ(run.memory->ds.frame.key_table[0x18], 0);
}

}  // namespace
}  // namespace host
