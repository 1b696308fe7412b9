#pragma once
// A fresh program instance with its arena prepared, for the world's tests.

#include <gtest/gtest.h>

#include <memory>

#include "src/frame/instance.h"
#include "src/runtime/malloc.h"
#include "tests/program_test.h"

namespace zorban {

class WorldTest : public ProgramTest {
 protected:
  WorldTest() { init_mem(); }

  WorldData& world() { return memory->ds.world; }
  FrameData& frame() { return memory->ds.frame; }
  BackBuffer& buffer() { return memory->back_buffer; }

  // Takes every byte the arena has left.
  void exhaust_arena() {
    for (u16 size = 4096; size != 0; size = u16(size / 2)) {
      while (zorban::malloc(size) != 0) {
      }
    }
  }
};

}  // namespace zorban
