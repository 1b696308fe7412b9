#pragma once
// A program instance: its data segment and back buffer, bound to a PC. The host (or a test)
// binds a fresh pair before starting the program; ds() is the bound data segment.

#include "src/base/binding.h"
#include "src/frame/data_segment.h"

namespace zorban {

struct ProgramMemory {
  DataSegment ds;
  // On a cache line's start, as the picture's rows are (320 bytes is five lines): a tile at a
  // column that is a multiple of 16 or 32 then stores without crossing a line.
  alignas(64) BackBuffer back_buffer{};
};

// Binds memory and PC for the lifetime of the object, on the thread that makes it; one made
// while another stands replaces it until it ends.
class Binding {
 public:
  Binding(ProgramMemory& memory, pc::Pc& pc);
  ~Binding();
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;

 private:
  SegmentBinding segments_;
  ProgramMemory* previous_;
};

DataSegment& ds();

}  // namespace zorban
